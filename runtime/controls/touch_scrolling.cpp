#include "touch_scrolling.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QScroller>
#include <QStyleHints>

TouchScrolling::TouchScrolling(QAbstractScrollArea& area) : QObject(&area), viewport_(area.viewport())
{
    held_.setSingleShot(true);
    held_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&held_, &QTimer::timeout, this, [this] {
        QScroller::scroller(viewport_)->stop();
        select();
    });
    viewport_->installEventFilter(this);
}

bool TouchScrolling::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        return watched == viewport_ && mouse.source() == Qt::MouseEventSynthesizedByQt && filter(mouse);
    }
    default: return QObject::eventFilter(watched, event);
    }
}

// True for an event the viewport is not to see.
bool TouchScrolling::filter(const QMouseEvent& event)
{
    const Finger before = finger_;
    if (before != Finger::Selecting)
        scroll(event);
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (before == Finger::Selecting)
            return false;
        wait(event);
        return true;
    case QEvent::MouseMove: follow(event); return finger_ != Finger::Selecting;
    case QEvent::MouseButtonDblClick:
        // The second tap's press, then the word.
        if (before == Finger::Waiting)
            select();
        return before == Finger::Swiping;
    default: release(before, event); return before == Finger::Swiping;
    }
}

// A tap is a click; a finger held and lifted where it was is a right click.
void TouchScrolling::release(Finger before, const QMouseEvent& release)
{
    held_.stop();
    if (before == Finger::Waiting)
        select();
    if (before == Finger::Selecting && !moved_) {
        const QPoint at = release.position().toPoint();
        QCoreApplication::postEvent(viewport_,
            new QContextMenuEvent(QContextMenuEvent::Mouse, at, viewport_->mapToGlobal(at), release.modifiers()));
    }
    finger_ = Finger::Up;
    press_.reset();
}

// The finger drives the scroller itself, which has Qt's gesture recognizer
// left out: Qt 6.4 never frees a recognizer it registered.
void TouchScrolling::scroll(const QMouseEvent& event)
{
    static const QHash<QEvent::Type, QScroller::Input> kInputs{
        {QEvent::MouseButtonPress, QScroller::InputPress},
        {QEvent::MouseMove, QScroller::InputMove},
        {QEvent::MouseButtonRelease, QScroller::InputRelease},
    };
    if (const auto input = kInputs.constFind(event.type()); input != kInputs.cend())
        QScroller::scroller(viewport_)->handleInput(*input, event.position(), qint64(event.timestamp()));
}

void TouchScrolling::wait(const QMouseEvent& press)
{
    press_.reset(press.clone());
    finger_ = Finger::Waiting;
    moved_ = false;
    held_.start();
}

void TouchScrolling::follow(const QMouseEvent& move)
{
    if (!press_ || (move.position() - press_->position()).manhattanLength() < QApplication::startDragDistance())
        return;
    moved_ = true;
    if (finger_ == Finger::Waiting) {
        finger_ = Finger::Swiping;
        held_.stop();
    }
}

// The press held back reaches the viewport, and what follows passes.
void TouchScrolling::select()
{
    finger_ = Finger::Selecting;
    const std::unique_ptr<QMouseEvent> press(press_->clone());
    QCoreApplication::sendEvent(viewport_, press.get());
}
