#pragma once

#include <QColor>

#include "colour.h"

// Colours that read whatever palette the desktop hands the program.

// Where a design fixes a control's back colour, its text keeps the classic
// text colour of its kind: the desktop's text colour is chosen for the
// desktop's back colours, and a dark theme's light text vanishes on the
// design's light ones.
inline constexpr Colour kClassicText{0, 0, 0};

// The WCAG 2 contrast ratio of two colours, from 1 to 21.
double contrastRatio(const QColor& first, const QColor& second);

// A focus mark drawn over `over`: the highlight colour where it stands out
// as far as a control's mark must (3:1), else `fallback`, a colour the
// palette means to read on `over`.
QColor focusMarkColour(const QColor& highlight, const QColor& over, const QColor& fallback);
