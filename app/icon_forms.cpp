// Build-time tool: derives every form of the icon from its XPM source.
//
//   tarvelin_icon_forms SOURCE.xpm OUTPUT_DIR
//
// writes tarvelin.png (the desktop's), tarvelin-192.png and tarvelin-512.png
// (the web page's, whole pixels enlarged), tarvelin.ico (Windows'), the two
// pieces the resource script embeds: the image itself and its group
// directory, and tarvelin_icon_pixels.h, the pixels the program shows as its
// window's icon without decoding anything. Qt's own ICO writer only writes
// 32-bit images, so the 8-bit image with its palette and mask is laid out
// here.

#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>

namespace {

constexpr int kSize = 32;
constexpr int kPaletteSize = 256;
constexpr std::uint16_t kIconId = 30001;

void put16(QByteArray& out, std::uint16_t value)
{
    out.append(char(value & 0xFF)).append(char(value >> 8));
}

void put32(QByteArray& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// BITMAPINFOHEADER, palette, colour rows and mask rows, both bottom-up; the
// height counts both halves.
QByteArray iconImage(const QImage& image)
{
    const int maskStride = (kSize / 8 + 3) / 4 * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, kSize);
    put32(out, 2 * kSize);
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);
    put32(out, kSize * kSize + maskStride * kSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, kPaletteSize);
    put32(out, 0);
    for (int i = 0; i < kPaletteSize; ++i) {
        // Masked pixels must be black in the colour half to show as transparent.
        const QRgb colour = i < image.colorCount() && qAlpha(image.color(i)) != 0 ? image.color(i) : 0;
        out.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour))).append('\0');
    }
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x)
            out.append(char(image.pixelIndex(x, y)));
    }
    for (int y = kSize - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < kSize; ++x) {
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

// The directory header and one entry, which ends in an offset in an .ico
// file and in the image's resource id in a group directory.
QByteArray directory(const QByteArray& image, bool group)
{
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out.append(char(kSize)).append(char(kSize)).append('\0').append('\0');
    put16(out, 1);
    put16(out, 8);
    put32(out, static_cast<std::uint32_t>(image.size()));
    if (group)
        put16(out, kIconId);
    else
        put32(out, 6 + 16);
    return out;
}

// A C++ header: the side, and the pixels as 0xAARRGGBB, rows from the top.
QByteArray pixelsHeader(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray out
        = "// Made by tarvelin_icon_forms from the icon's XPM source.\n#pragma once\n\n#include <cstdint>\n\n";
    out += "inline constexpr int kTarvelinIconSide = " + QByteArray::number(kSize) + ";\n";
    out += "inline constexpr std::uint32_t kTarvelinIconArgb[kTarvelinIconSide * kTarvelinIconSide] = {\n";
    for (int y = 0; y < kSize; ++y) {
        QByteArray row = "   ";
        for (int x = 0; x < kSize; ++x)
            row += " 0x" + QByteArray::number(argb.pixel(x, y), 16).rightJustified(8, '0') + ',';
        out += row + '\n';
    }
    return out + "};\n";
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The pixels enlarged whole, as a browser's installed page asks for them.
bool writeEnlarged(const QImage& image, const QString& out, int side)
{
    const QImage enlarged = image.convertToFormat(QImage::Format_ARGB32)
                                .scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return QImageWriter(out + QStringLiteral("tarvelin-%1.png").arg(side), "png").write(enlarged);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvelin_icon_forms SOURCE.xpm OUTPUT_DIR\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    const QImage image = source.convertToFormat(QImage::Format_Indexed8);
    if (image.size() != QSize(kSize, kSize) || image.colorCount() > kPaletteSize) {
        std::fprintf(stderr, "%s: not a %dx%d image of at most %d colours\n", argv[1], kSize, kSize, kPaletteSize);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[2]) + QLatin1Char('/');
    const QByteArray bitmap = iconImage(image);
    const bool written = QImageWriter(out + QStringLiteral("tarvelin.png"), "png").write(image)
        && writeEnlarged(image, out, 192) && writeEnlarged(image, out, 512)
        && write(out + QStringLiteral("tarvelin.ico"), directory(bitmap, false) + bitmap)
        && write(out + QStringLiteral("tarvelin_icon.bmp"), bitmap)
        && write(out + QStringLiteral("tarvelin_icon_group.bin"), directory(bitmap, true))
        && write(out + QStringLiteral("tarvelin_icon_pixels.h"), pixelsHeader(image));
    if (!written) {
        std::fprintf(stderr, "cannot write the icon forms into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
