#pragma once

#include <QAccessibleWidget>

// A rectangle of the widget's own, as assistive technology finds it on the
// screen, and a point it asks about, in the widget's own: in the screen's
// pixels where the platform's assistive technology counts them so, else in
// Qt's logical screen coordinates.
QRect toAccessibleScreen(const QWidget& widget, const QRect& local);
QPoint fromAccessibleScreen(const QWidget& widget, const QPoint& point);

// A widget whose rectangle assistive technology finds where the screen
// shows it, at any scale. A point asked about finds the child under it, as
// long as the children's rectangles are counted alike.
class ScreenAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override;
};
