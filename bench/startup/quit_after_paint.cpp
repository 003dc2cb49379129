#include "quit_after_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

QuitAfterPaint::QuitAfterPaint(QWidget* watched)
    : QObject(watched)
{
    watched->installEventFilter(this);
}

// Queued, so the paint that triggers it finishes and reaches the screen first.
bool QuitAfterPaint::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return false;
}
