#pragma once

#include <QScrollBar>

// A horizontal scroll bar whose keys move it as a slider does: Left and Up
// lower the value, Right and Down raise it, Page Up and Page Down step a page,
// Home and End go to the ends. Qt's scroll bar inverts some of these.
class FormScrollBar : public QScrollBar {
    Q_OBJECT

public:
    explicit FormScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
