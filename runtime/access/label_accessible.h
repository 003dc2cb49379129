#pragma once

#include "screen_accessible.h"

class QLabel;

// A label as assistive technology meets it: static text, named by what it
// shows unless it has a name of its own.
class LabelAccessible final : public ScreenAccessible {
public:
    explicit LabelAccessible(QLabel* label);

    QString text(QAccessible::Text t) const override;

private:
    QLabel* label() const;
};
