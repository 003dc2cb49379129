#pragma once

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <chrono>

// A horizontal scroll bar whose keys move it as a slider does: Left and Up
// lower the value, Right and Down raise it, Page Up and Page Down step a page,
// Home and End go to the ends. Qt's scroll bar inverts some of these.
//
// A drag changes the value once, when the thumb is released. It also tells
// when the user lets go of it, so that a held key or arrow
// button, which changes the value many times, can be announced once, and
// marks its thumb while it has the focus, which Qt's styles leave unmarked.
class FormScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit FormScrollBar(QWidget* parent = nullptr);

    // A key repeats or a mouse button is down on the bar.
    bool isHeld() const { return held_; }

    // Where a part (an arrow, the thumb, the groove) lies, as the style
    // paints it now.
    QRect part(QStyle::SubControl control) const;

signals:
    void letGo();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void sliderChange(SliderChange change) override;

private:
    QColor thumbColour() const;
    void release();
    static QMouseEvent asLeftButton(const QMouseEvent& event);

    static constexpr std::chrono::milliseconds kRepeatGap{150};
    static constexpr int kThumbOutline = 4;

    bool held_ = false;
    QRect paintedThumb_; // where the last paint put the thumb
    QColor markColour_;  // found at the first mark after the looks change
    QTimer keyLetGo_;
};
