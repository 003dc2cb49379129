#pragma once

#include <string_view>

#include <QColor>
#include <QImage>
#include <QString>

#include "colour.h"
#include "project_descriptor.h"

// From the plain types of the design and the model to Qt's.

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline QColor toQColor(Colour colour)
{
    return {colour.red, colour.green, colour.blue};
}

// Shares the pixels, which are the program's constants: nothing is decoded.
inline QImage toQImage(IconPixels icon)
{
    return {reinterpret_cast<const uchar*>(icon.argb), icon.side, icon.side, QImage::Format_ARGB32};
}
