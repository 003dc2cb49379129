#include "form_window.h"

#include <algorithm>
#include <vector>

#include <QAbstractSlider>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWindow>

#include "accessible_role.h"
#include "form_design.h"
#include "form_scroll_bar.h"
#include "label_accessible.h"
#include "picture_widget.h"
#include "touch_hold_menu.h"
#include "touch_scrolling.h"
#include "touch_targets.h"
#include "qt_conversions.h"
#include "readable_colours.h"
#include "slider_accessible.h"
#include "text_box_accessible.h"
#include "twips.h"

namespace {

QString objectNameOf(std::string_view name, int index)
{
    return index < 0 ? fromUtf8(name) : QStringLiteral("%1(%2)").arg(fromUtf8(name)).arg(index);
}

using TabStops = std::vector<std::pair<int, QWidget*>>;

// Tab goes by rising tab index; the focus starts on the first control that
// can take it.
void followTabIndices(TabStops& stops)
{
    std::ranges::sort(stops, {}, &TabStops::value_type::first);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
    const auto first = std::ranges::find_if(
        stops, [](const auto& stop) { return !stop.second->isHidden() && stop.second->focusPolicy() != Qt::NoFocus; });
    if (first != stops.end())
        first->second->setFocus();
}

QWidget* createLabel(const ControlDesign& design, QWidget* parent)
{
    auto* label = new QLabel(fromUtf8(design.text), parent);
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
    return label;
}

QWidget* createTextBox(const ControlDesign& design, QWidget* parent)
{
    auto* text = new QPlainTextEdit(parent);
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
    new TouchScrolling(*text);
    if (!design.scrollBarAccessibleName.empty())
        text->verticalScrollBar()->setAccessibleName(fromUtf8(design.scrollBarAccessibleName));
    return text;
}

QWidget* createScrollBar(const ControlDesign& design, QWidget* parent)
{
    auto* bar = new FormScrollBar(parent);
    bar->setRange(design.minimum, design.maximum);
    bar->setValue(design.minimum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setFocusPolicy(Qt::StrongFocus);
    new TouchTargets(*bar);
    return bar;
}

QWidget* createPictureBox(const ControlDesign& /*design*/, QWidget* parent)
{
    auto* picture = new PictureWidget(parent);
    picture->setFocusPolicy(Qt::StrongFocus);
    return picture;
}

QWidget* createControl(const ControlDesign& design, QWidget* parent)
{
    switch (design.kind) {
    case ControlKind::Label: return createLabel(design, parent);
    case ControlKind::TextBox: return createTextBox(design, parent);
    case ControlKind::HScrollBar: return createScrollBar(design, parent);
    case ControlKind::PictureBox: return createPictureBox(design, parent);
    }
    Q_UNREACHABLE();
    return nullptr;
}

// While the controls are built the design's font is the application's too:
// the text boxes' documents start in the application font, and would load
// and lay out in a second font for nothing. Dialogs keep the desktop's.
class ApplicationFontWhileBuilding {
public:
    explicit ApplicationFontWhileBuilding(const QFont& font) : desktopFont_(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~ApplicationFontWhileBuilding() { QApplication::setFont(desktopFont_); }
    ApplicationFontWhileBuilding(const ApplicationFontWhileBuilding&) = delete;
    ApplicationFontWhileBuilding& operator=(const ApplicationFontWhileBuilding&) = delete;

private:
    QFont desktopFont_;
};

} // namespace

FormWindow::FormWindow(const WindowDesign& design, QWidget* parent) : QWidget(parent), design_(design)
{
    // A plain widget would reach assistive technology as a filler, not a window.
    installAccessibleRole<FormWindow, QAccessible::Window>();
    // Its controls reach it through the run-time's own interfaces, which
    // tell each place as the screen shows it at any scale.
    installAccessibleInterfaceIn<FormWindow, QLabel, LabelAccessible>();
    installAccessibleInterfaceIn<FormWindow, QPlainTextEdit, TextBoxAccessible>();
    installAccessibleInterfaceIn<FormWindow, QScrollBar, SliderAccessible, QAccessible::ScrollBar>();
    installAccessibleInterfaceIn<FormWindow, QWidget, ScreenAccessible>();
    // The font comes first, so no control is laid out in the default font.
    setFont(fontOf(design));
    const ApplicationFontWhileBuilding buildFont(font());
    setObjectName(fromUtf8(design.name));
    setWindowTitle(fromUtf8(design.caption));
    setFixedSize(pixelsFromTwips(design.clientWidth), pixelsFromTwips(design.clientHeight));
    // A fixed frame: minimise and close, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    TabStops tabOrder;
    for (const ControlDesign& control : design.controls) {
        QWidget* widget = createControl(control, this);
        widget->setObjectName(objectNameOf(control.name, control.index));
        widget->setGeometry(pixelsFromTwips(QRect(control.left, control.top, control.width, control.height)));
        widget->setHidden(!control.visible);
        if (!control.accessibleName.empty())
            widget->setAccessibleName(fromUtf8(control.accessibleName));
        // Labels lie beneath every other control.
        if (control.kind == ControlKind::Label)
            widget->lower();
        tabOrder.emplace_back(control.tabIndex, widget);
    }
    followTabIndices(tabOrder);
    // On a touch screen, where there is no right button.
    new TouchHoldMenu(*this);
}

QFont FormWindow::fontOf(const WindowDesign& design)
{
    const FontDesign& font = design.font;
    QFont shown(fromUtf8(font.family), font.points, font.weight, font.italic);
    shown.setUnderline(font.underline);
    shown.setStrikeOut(font.strikeOut);
    return shown;
}

QWidget* FormWindow::control(std::string_view name, int index) const
{
    return findChild<QWidget*>(objectNameOf(name, index), Qt::FindDirectChildrenOnly);
}

void FormWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter(this).fillRect(rect(), toQColor(design_.backColour));
}

// Input already queued, a held button's repeat and whatever comes later
// would run handlers past the error, and change what it left on view.
void FormWindow::stop(const QString& message)
{
    stopped_ = true;
    qApp->installEventFilter(this);
    emit runTimeError(message);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    return (stopped_ && isOwnInput(watched, event)) || QWidget::eventFilter(watched, event);
}

// The user's input to this window, and the timer a slider repeats its step by.
bool FormWindow::isOwnInput(const QObject* receiver, const QEvent* event) const
{
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (receiver != windowHandle() && (!widget || widget->window() != this))
        return false;
    switch (event->type()) {
    case QEvent::Timer: return qobject_cast<const QAbstractSlider*>(receiver) != nullptr;
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride: return true;
    default: return event->isInputEvent();
    }
}
