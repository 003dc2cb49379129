#pragma once

#include <optional>

#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>

class FormScrollBar;
class QTouchEvent;
class QWindow;

// A scroll bar's parts as a finger meets them. Each arrow and the thumb
// answers to a touch within a target of 44 CSS pixels square centred on it
// (24 where another control that a finger drives comes closer), or within
// the finger's own contact, where the touch gives its size (else a 24-pixel
// fingertip); where targets overlap the nearer part wins, and the track
// takes the rest of its strip. A touch there is the bar's, never the
// controls' beneath: the bar sees it as the mouse's press, moves and
// release on the part, so an arrow held repeats and a dragged thumb drops
// where it is let go. The mouse and the keys are left as they are.
class TouchTargets final : public QObject {
public:
    explicit TouchTargets(FormScrollBar& bar);

    // Where on the bar, in its pixels, a touch at the point (bar pixels)
    // with a contact that wide (0 where unknown) acts; none off its targets.
    std::optional<QPointF> hotSpot(QPointF point, qreal contact) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool touch(QTouchEvent& event);
    void sendMouse(QEvent::Type type, QPointF at, const QTouchEvent& touch);
    QRectF strip() const;
    qreal pixels(qreal css) const;

    FormScrollBar& bar_;
    QPointer<QWindow> window_;
    int finger_ = -1; // the touch point on the bar, while one is
    QPointF grip_;    // from the finger to where it acts
    QPointF last_;    // where it last acted
};
