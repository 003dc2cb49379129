#pragma once

#include <QRect>
#include <QStyle>
#include <QStyleOptionSlider>

class QScrollBar;

// A scroll bar's state as its style paints it, and where its parts (arrows,
// track, thumb) lie in it, for tests that press them.
QStyleOptionSlider scrollBarOption(QScrollBar* bar);
QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part);
