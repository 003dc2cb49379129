#pragma once

#include <string_view>

#include <QFont>
#include <QWidget>

struct WindowDesign;

// A window built from its design table: its size, frame, colour and font,
// and each control at its place with its looks, texts and tab stop. Its
// controls are found by design name and index, as its handlers address them.
// A program's window derives from it, binds the controls it works on and
// delivers the load event.
class FormWindow : public QWidget {
    Q_OBJECT

public:
    explicit FormWindow(const WindowDesign& design, QWidget* parent = nullptr);

    static QFont fontOf(const WindowDesign& design);

    // Runs the load handler; a RunTimeError from it propagates to the caller.
    virtual void load() = 0;

    // The control named so in the design, -1 for a single control; null if
    // there is none, or it is not a T.
    template <typename T>
    T* control(std::string_view name, int index = -1) const
    {
        return qobject_cast<T*>(control(name, index));
    }
    QWidget* control(std::string_view name, int index = -1) const;

signals:
    // A change handler stopped with this error.
    void runTimeError(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const WindowDesign& design_;
};
