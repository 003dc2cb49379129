#pragma once

#include <QColor>
#include <QFrame>
#include <QList>
#include <QRect>

class QPainter;

// A sunken frame, dotted while it has the focus, that keeps what is drawn on
// it, the fills since it was last cleared, and paints them whenever it is
// exposed, also before it is first shown and at whatever pixel ratio its
// screen has. Coordinates are logical pixels from the drawing area's top-left.
class PictureWidget : public QFrame {
    Q_OBJECT

public:
    explicit PictureWidget(QWidget* parent = nullptr);

    void clear();
    void fillRect(const QRect& area, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintFrame(QPainter& painter);

    struct Fill {
        QRect area;
        QColor colour;
    };

    QList<Fill> fills_; // in the order drawn
};
