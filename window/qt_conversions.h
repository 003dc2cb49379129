#pragma once

#include <string_view>

#include <QColor>
#include <QString>

#include "colour.h"

// From the plain types of the design and the model to Qt's.

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor toQColor(Colour colour)
{
    return {colour.red, colour.green, colour.blue};
}
