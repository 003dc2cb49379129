#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QList>
#include <QRect>

// A sunken frame that keeps what is drawn on it in an image of its drawing
// area and shows that image whenever it is exposed, also before it is first
// shown. Coordinates are logical pixels from the drawing area's top-left.
class PictureWidget : public QFrame {
    Q_OBJECT

public:
    explicit PictureWidget(QWidget* parent = nullptr);

    // False when the image could not be allocated.
    bool clear();
    bool fillRect(const QRect& area, const QColor& colour);

    // The kept drawing, at the device pixel ratio it was last rendered for.
    QImage drawing() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Fill {
        QRect area;
        QColor colour;
    };

    bool render();

    QImage image_;
    QList<Fill> fills_; // since the last clear, to render again at another pixel ratio
};
