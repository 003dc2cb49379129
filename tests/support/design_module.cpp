#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QWidget>

#include "form_design.h"
#include "form_window.h"
#include "mixture_bar.h"
#include "octane_reading.h"
#include "scroll_bar_parts.h"
#include "tarvelin_project.h"
#include "twips.h"

// Writes the window's design as the run-time lays it out, at one pixel a
// window's pixel, into a Python module for the checks of the real program:
// its size and colours, each control's rectangle, the slider's parts, the
// bar's drawing area and, for every value, where its red ends.
//
//   tarvelin_design_module FILE
namespace {

QString Tuple(const QList<int>& values)
{
    QStringList parts;
    for (int value : values)
        parts.append(QString::number(value));
    return QStringLiteral("(%1%2)").arg(parts.join(QStringLiteral(", ")), values.size() == 1 ? "," : "");
}

QString Rect(const QRect& rect)
{
    return QStringLiteral("Rect(%1, %2, %3, %4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QColor ToQColor(const ::Colour& colour)
{
    return {colour.red, colour.green, colour.blue};
}

QString ColourTuple(QColor colour)
{
    return Tuple({colour.red(), colour.green(), colour.blue()});
}

QString PythonString(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString DesignName(const ControlDesign& design)
{
    const QString name = QString::fromUtf8(design.name.data(), qsizetype(design.name.size()));
    return design.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(design.index);
}

// Each control by its design name: the name a reader hears, its place,
// whether it is shown, and its own back colour, where the design gives one.
QString Controls(const FormWindow& window)
{
    QString text = QStringLiteral("CONTROLS = {\n");
    for (const ControlDesign& design : window.design().controls) {
        QWidget* control = window.control(design.name, design.index);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const QString name = accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
        const QString back = design.backColour ? ColourTuple(ToQColor(*design.backColour)) : QStringLiteral("None");
        text += QStringLiteral("    %1: Control(%2, %3, %4, %5),\n")
                    .arg(PythonString(DesignName(design)), PythonString(name), Rect(control->geometry()),
                        design.visible ? QStringLiteral("True") : QStringLiteral("False"), back);
    }
    return text + QStringLiteral("}\n");
}

// The parts of the slider at its minimum, in the window's pixels.
QString SliderParts(QScrollBar& slider)
{
    const QPoint origin = slider.pos();
    const auto part = [&](QStyle::SubControl which) { return Rect(scrollBarPart(&slider, which).translated(origin)); };
    return QStringLiteral("SLIDER_PARTS = {\n    \"left arrow\": %1,\n    \"right arrow\": %2,\n"
                          "    \"thumb\": %3,\n    \"track right of the thumb\": %4,\n}\n")
        .arg(part(QStyle::SC_ScrollBarSubLine), part(QStyle::SC_ScrollBarAddLine), part(QStyle::SC_ScrollBarSlider),
            part(QStyle::SC_ScrollBarAddPage));
}

// For each value, how many of the bar's columns are red: the model's split
// of the picture's width, in whole pixels, within the drawing area. Worked
// out, not read off a drawing, so that the checks find a window that draws
// it wrongly on every platform.
QList<int> Splits(const QScrollBar& slider, const QWidget& picture, const QRect& bar)
{
    QList<int> splits;
    for (int value = slider.minimum(); value <= slider.maximum(); ++value) {
        const OctaneReading reading = ComputeOctaneReading(
            static_cast<std::int16_t>(value), static_cast<std::int16_t>(slider.maximum()));
        const double split = BarSplit(float(picture.width() * kTwipsPerPixel), reading.Ratio);
        splits.append(std::clamp(pixelAtTwips(float(split)), 0, bar.width()));
    }
    return splits;
}

QString Module(FormWindow& window)
{
    const WindowDesign& design = window.design();
    auto& slider = *window.control<QScrollBar>("HScroll1");
    QWidget& picture = *window.control("Picture1");
    const QRect bar = picture.contentsRect().translated(picture.pos());
    QString text = QStringLiteral("\"\"\"The window's design as the run-time lays it out, in the window's own\n"
                                  "pixels (one a logical pixel): written by the build, not by hand.\"\"\"\n\n"
                                  "from collections import namedtuple\n\n"
                                  "Rect = namedtuple(\"Rect\", \"x y width height\")\n"
                                  "Rect.centre = property(lambda r: (r.x + r.width // 2, r.y + r.height // 2))\n"
                                  "Control = namedtuple(\"Control\", \"name rect visible back\")\n\n");
    text += QStringLiteral("TITLE = %1\n").arg(PythonString(window.windowTitle()));
    text += QStringLiteral("SIZE = %1\n")
                .arg(Tuple({pixelsFromTwips(design.clientWidth), pixelsFromTwips(design.clientHeight)}));
    text += QStringLiteral("BACK = %1\nHEPTANE = %2\nISO_OCTANE = %3\n\n")
                .arg(ColourTuple(ToQColor(design.backColour)), ColourTuple(ToQColor(HeptaneColour)),
                    ColourTuple(ToQColor(IsoOctaneColour)));
    text += Controls(window) + QLatin1Char('\n') + SliderParts(slider) + QLatin1Char('\n');
    text += QStringLiteral("# The bar's drawing area, inside its frame.\n");
    text += QStringLiteral("BAR = %1\n").arg(Rect(bar));
    text += QStringLiteral("# At each value of the slider, how many of the bar's columns are red.\n");
    text += QStringLiteral("SPLITS = %1\n").arg(Tuple(Splits(slider, picture, bar)));
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: tarvelin_design_module FILE\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("1"));
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    const std::unique_ptr<FormWindow> window = TarvelinProject.startWindow();
    window->load();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream(&file) << Module(*window);
    return file.error() == QFile::NoError ? 0 : 1;
}
