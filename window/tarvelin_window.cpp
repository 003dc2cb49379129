#include "tarvelin_window.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "accessible_role.h"
#include "announcer.h"
#include "form_scroll_bar.h"
#include "octane_reading.h"
#include "picture_widget.h"
#include "readable_colours.h"
#include "run_time_error.h"
#include "spoken_texts.h"
#include "tarvelin_design.h"
#include "tarvelin_handlers.h"
#include "twips.h"
#include "qt_conversions.h"

namespace {

QFont fontFrom(const FontDesign& design)
{
    QFont font(fromUtf8(design.family), design.points, design.weight, design.italic);
    font.setUnderline(design.underline);
    font.setStrikeOut(design.strikeOut);
    return font;
}

QString objectNameOf(const ControlDesign& design)
{
    const QString name = fromUtf8(design.name);
    return design.index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(design.index);
}

using TabStops = std::vector<std::pair<int, QWidget*>>;

// Tab goes by rising tab index; the focus starts on the first control that
// can take it.
void followTabIndices(TabStops& stops)
{
    std::ranges::sort(stops, {}, &TabStops::value_type::first);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    const auto first = std::ranges::find_if(stops, [](const auto& stop) {
        return !stop.second->isHidden() && stop.second->focusPolicy() != Qt::NoFocus;
    });
    if (first != stops.end())
        first->second->setFocus();
}

} // namespace

TarvelinWindow::TarvelinWindow(QWidget* parent)
    : QWidget(parent)
{
    // A plain widget would reach assistive technology as a filler, not a window.
    installAccessibleRole<TarvelinWindow, QAccessible::Window>();
    const WindowDesign& design = TarvelinDesign;
    // The font comes first, so no control is laid out in the default font.
    setFont(designFont());
    setObjectName(fromUtf8(design.name));
    setWindowTitle(fromUtf8(kWebSiteAddress) + QStringLiteral("  ") + fromUtf8(design.caption));
    setFixedSize(pixelsFromTwips(design.clientWidth), pixelsFromTwips(design.clientHeight));
    // A fixed frame: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    TabStops tabOrder;
    for (const ControlDesign& control : design.controls) {
        QWidget* widget = createControl(control);
        widget->setObjectName(objectNameOf(control));
        widget->setGeometry(pixelsFromTwips(QRect(control.left, control.top, control.width, control.height)));
        widget->setHidden(!control.visible);
        if (!control.accessibleName.empty())
            widget->setAccessibleName(fromUtf8(control.accessibleName));
        if (control.kind == ControlKind::Label)
            widget->lower();
        tabOrder.emplace_back(control.tabIndex, widget);
    }
    followTabIndices(tabOrder);
    announcer_ = new Announcer(this);
    connect(qApp, &QApplication::focusChanged, this, &TarvelinWindow::focusMoved);
}

QFont TarvelinWindow::designFont()
{
    return fontFrom(TarvelinDesign.font);
}

// The slider lets go as it loses the focus on the way out, when this
// window's own part is already gone.
TarvelinWindow::~TarvelinWindow()
{
    disconnect(slider_, nullptr, this, nullptr);
    disconnect(qApp, nullptr, this, nullptr);
}

QWidget* TarvelinWindow::createControl(const ControlDesign& design)
{
    switch (design.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(fromUtf8(design.text), this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignTop | (design.alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
        if (design.backColour) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, toQColor(*design.backColour));
            palette.setColor(QPalette::WindowText, toQColor(kClassicText));
            label->setPalette(palette);
            label->setAutoFillBackground(true);
        }
        if (design.name == "Label1")
            label1_.add(design.index, label);
        return label;
    }
    case ControlKind::TextBox: {
        auto* text = new QPlainTextEdit(this);
        text->setPlainText(fromUtf8(design.text));
        text->setReadOnly(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text->setTabChangesFocus(true);
        text->setWordWrapMode(QTextOption::WordWrap);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Its scroll bar's menu of jumps is not the design's; the text's own
        // menu (copy, select all) stays, a help to pupils.
        text->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        if (!design.scrollBarAccessibleName.empty())
            text->verticalScrollBar()->setAccessibleName(fromUtf8(design.scrollBarAccessibleName));
        return text;
    }
    case ControlKind::HScrollBar: {
        auto* bar = new FormScrollBar(this);
        bar->setRange(design.minimum, design.maximum);
        bar->setValue(design.minimum);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // Off, so that a drag reports one change, on release.
        bar->setTracking(false);
        bar->setFocusPolicy(Qt::StrongFocus);
        hscroll1_ = QtScrollBar(bar);
        slider_ = bar;
        connect(bar, &QScrollBar::valueChanged, this, &TarvelinWindow::change);
        connect(bar, &FormScrollBar::letGo, this, &TarvelinWindow::letGo);
        return bar;
    }
    case ControlKind::PictureBox: {
        auto* picture = new PictureWidget(this);
        picture->setFocusPolicy(Qt::StrongFocus);
        picture1_ = QtPictureBox(picture);
        picture_ = picture;
        return picture;
    }
    }
    Q_UNREACHABLE();
    return nullptr;
}

void TarvelinWindow::load()
{
    Form_Load(*handlerControls_);
    // The bar is on view from the start; the reading is said from the first change.
    describePicture(currentReading());
}

// Errors stop here: none may leave a slot.
void TarvelinWindow::change()
{
    try {
        HScroll1_Change(*handlerControls_);
        const OctaneReading reading = currentReading();
        describePicture(reading);
        // While a key repeats or a button is held, say the reading once, at the end.
        unannounced_ = slider_->isHeld();
        if (!unannounced_)
            announce(reading);
    } catch (const RunTimeError& error) {
        emit runTimeError(QString::fromUtf8(error.what()));
    }
}

void TarvelinWindow::letGo()
{
    if (!unannounced_)
        return;
    try {
        announce(currentReading());
    } catch (const RunTimeError& error) {
        emit runTimeError(QString::fromUtf8(error.what()));
    }
}

OctaneReading TarvelinWindow::currentReading() const
{
    return ComputeOctaneReading(
        static_cast<std::int16_t>(slider_->value()), static_cast<std::int16_t>(slider_->maximum()));
}

void TarvelinWindow::describePicture(const OctaneReading& reading)
{
    picture_->setAccessibleDescription(fromUtf8(BarDescription(reading)));
}

// Said at once, and kept as the slider's description for when the focus
// comes back to it. While the slider has the focus the description waits:
// some screen readers (Orca 48) say a focused control's new description too,
// which would say the reading twice.
void TarvelinWindow::announce(const OctaneReading& reading)
{
    unannounced_ = false;
    const QString text = fromUtf8(ReadingAnnouncement(reading));
    announcer_->announce(text);
    sliderDescription_ = text;
    if (!slider_->hasFocus())
        slider_->setAccessibleDescription(sliderDescription_);
}

void TarvelinWindow::focusMoved(QWidget* old)
{
    if (old == slider_)
        slider_->setAccessibleDescription(sliderDescription_);
}

void TarvelinWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter(this).fillRect(rect(), toQColor(TarvelinDesign.backColour));
}
