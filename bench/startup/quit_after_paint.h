#pragma once

#include <QObject>

// Ends the application's event loop as soon as the watched widget has been
// painted once, so a start-up can be timed to its first complete paint.
class QuitAfterPaint : public QObject {
    Q_OBJECT

public:
    explicit QuitAfterPaint(QWidget* watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
