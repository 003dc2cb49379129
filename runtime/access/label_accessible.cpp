/*
 * Presents a QLabel as static text, falling back to the label's shown text when the base class
 * finds no name.
 */
#include "label_accessible.h"

#include <QLabel>

LabelAccessible::LabelAccessible(QLabel* label) : ScreenAccessible(label, QAccessible::StaticText)
{
}

QString LabelAccessible::text(QAccessible::Text t) const
{
    QString own = ScreenAccessible::text(t);
    if (t == QAccessible::Name && own.isEmpty())
        return label()->text();
    return own;
}

QLabel* LabelAccessible::label() const
{
    return static_cast<QLabel*>(object());
}
