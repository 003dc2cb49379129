#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

class QMouseEvent;
class QWidget;

// A finger held still for a moment on the widget, or on a child that does
// nothing with a press, opens the widget's context menu there, as a right
// click would. Children that act on a press (a slider's arrow repeats while
// held) keep it; the mouse is left as it is.
class TouchHoldMenu final : public QObject {
public:
    explicit TouchHoldMenu(QWidget& widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(const QMouseEvent& event);
    void openMenu();

    QWidget& widget_;
    QTimer held_;
    QPointF at_; // where the finger came down, in the widget's pixels
};
