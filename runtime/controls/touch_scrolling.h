#pragma once

#include <QMouseEvent>
#include <QObject>
#include <QTimer>

#include <memory>

class QAbstractScrollArea;

// A scroll area as text is on a touch screen: a finger's swipe scrolls it
// (Qt's kinetic scroller), a tap places the cursor, a double tap selects a
// word, and a finger held still for a moment selects from there as it then
// moves, or, lifted without moving, opens the context menu there. The mouse
// is left as it is.
// Qt turns a touch the area does not take into mouse events, which would
// select while the scroller scrolls; here they drive the scroller, and the
// press waits until the finger has shown which it meant.
class TouchScrolling : public QObject {
public:
    explicit TouchScrolling(QAbstractScrollArea& area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Finger { Up, Waiting, Swiping, Selecting };

    bool filter(const QMouseEvent& event);
    void scroll(const QMouseEvent& event);
    void wait(const QMouseEvent& press);
    void follow(const QMouseEvent& move);
    void select();
    void release(Finger before, const QMouseEvent& release);

    QWidget* viewport_;
    QTimer held_;
    std::unique_ptr<QMouseEvent> press_; // the finger's, held back
    Finger finger_ = Finger::Up;
    bool moved_ = false; // since the press, by more than a drag's start
};
