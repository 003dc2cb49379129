#include "platform.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QAccessible>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "page_names.h"
#include "page_readers.h"
#include "web_page.h"

namespace {

using emscripten::val;

// The element the page handed Qt for its screen.
val ScreenBox()
{
    const val boxes = val::module_property("qtContainerElements");
    return boxes.isArray() && boxes["length"].as<int>() > 0 ? boxes[0] : val::null();
}

// The id Qt gives an accessible object's element: the names of the objects
// from the application down to it, or their classes where unnamed.
std::string ElementId(QAccessibleInterface* accessible)
{
    QStringList path;
    for (; accessible != nullptr; accessible = accessible->parent()) {
        if (const QObject* object = accessible->object())
            path.prepend(object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                                        : object->objectName());
    }
    return path.join(QLatin1Char('.')).toStdString();
}

// Each named control's name by the id of its element.
void CollectNames(QAccessibleInterface* accessible, val& names)
{
    const QString name = accessible->text(QAccessible::Name);
    if (!name.isEmpty())
        names.set(ElementId(accessible), name.toStdString());
    for (int i = 0; i < accessible->childCount(); ++i) {
        if (QAccessibleInterface* child = accessible->child(i))
            CollectNames(child, names);
    }
}

// Qt writes each control's name as its element's content, which names no
// form control (an input): there the name becomes its label, also on the
// elements Qt makes later, as controls first change or take the focus.
// The body is JavaScript.
// clang-format off
EM_JS(void, LabelInputs, (emscripten::EM_VAL rootHandle, emscripten::EM_VAL namesHandle), {
    const root = Emval.toValue(rootHandle);
    const names = Emval.toValue(namesHandle);
    const label = element => {
        if (element.tagName === "INPUT" && names[element.id])
            element.setAttribute("aria-label", names[element.id]);
    };
    const labelAll = node => { label(node); node.querySelectorAll("input").forEach(label); };
    labelAll(root);
    new MutationObserver(changes => changes.forEach(change => change.addedNodes.forEach(node => {
        if (node.nodeType === Node.ELEMENT_NODE)
            labelAll(node);
    }))).observe(root, {childList: true, subtree: true});
});
// clang-format on

// Qt's page plugin gives the browser's focus to a hidden text input of its
// own whatever has Qt's, to take the keys there; it marks it as its input
// context's. Null before Qt has made it.
// clang-format off
EM_JS(emscripten::EM_VAL, FindKeyInput, (), {
    const input = [...document.body.querySelectorAll(":scope > input")]
        .find(element => element["data-qinputcontext"] !== undefined);
    return Emval.toHandle(input ?? null);
});
// clang-format on

val KeyInput()
{
    return val::take_ownership(FindKeyInput());
}

// For a text input a phone or tablet raises its keyboard. Where the focused
// control takes no typing the key input is read-only (its keys still come)
// and invites no keyboard. It bears the control's name.
void MarkKeyInput(bool typing, const QString& name)
{
    val input = KeyInput();
    if (input.isNull())
        return;
    input.set("readOnly", !typing);
    input.set("inputMode", std::string(typing ? "text" : "none"));
    input.call<void>("setAttribute", std::string("aria-label"), name.toStdString());
}

void MarkKeyInputForFocus(QObject* focused)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QString name;
    if (focused != nullptr) {
        QCoreApplication::sendEvent(focused, &query);
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focused))
            name = accessible->text(QAccessible::Name);
    }
    if (name.isEmpty())
        name = QGuiApplication::applicationDisplayName();
    MarkKeyInput(query.value(Qt::ImEnabled).toBool(), name);
}

// Qt gives its key input the browser's focus when the focus moves within
// the window, but not when the pupil comes back to the control that had it
// from an element of the page's own, such as a button beside the window:
// a press on the window takes the keys back.
void TakeKeysBack(val /*press*/)
{
    const val box = ScreenBox();
    const val active = val::global("document")["activeElement"];
    val input = KeyInput();
    if (input.isNull() || box.isNull() || active.strictlyEquals(input) || box.call<bool>("contains", active))
        return;
    val options = val::object();
    options.set("preventScroll", true);
    input.call<void>("focus", options);
}

// Qt lays the elements that stand for the controls behind its canvas, at
// the window's own pixels; at another scale their text shows beside the
// controls'. They are for screen readers alone. The body is JavaScript.
// clang-format off
EM_JS(void, HideStandIns, (emscripten::EM_VAL rootHandle), {
    const style = document.createElement("style");
    style.textContent = ".qt-window-a11y-container > * { opacity: 0; }";
    Emval.toValue(rootHandle).appendChild(style);
});
// clang-format on

// Qt's page plugin keeps every touch on its window for itself, a pinch
// too; on a page that fits its viewport that leaves a pupil no way to
// enlarge it. Two fingers now zoom the page as anywhere else; one finger
// still works the window. The body is JavaScript.
// clang-format off
EM_JS(void, LetPinchZoomThePage, (emscripten::EM_VAL boxHandle), {
    const root = Emval.toValue(boxHandle).querySelector("#qt-shadow-container")?.shadowRoot;
    if (!root)
        return;
    const style = document.createElement("style");
    style.textContent = ".qt-window, .qt-window * { touch-action: pinch-zoom !important; }";
    root.appendChild(style);
});
// clang-format on

// Qt builds the browser's accessibility tree once the hidden button it puts
// in each window's part of the page is pressed.
void OpenAccessibilityToBrowser(QWidget& window)
{
    const val box = ScreenBox();
    if (box.isNull())
        return;
    const val screen = box.call<val>("querySelector", std::string("#qt-shadow-container"));
    if (screen.isNull() || screen["shadowRoot"].isNull())
        return;
    const val root = screen["shadowRoot"];
    val names = val::object();
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window))
        CollectNames(accessible, names);
    LabelInputs(root.as_handle(), names.as_handle());
    HideStandIns(root.as_handle());
    // Pressed, the button also has Qt build elements of its own for every
    // control under its root object, which the mirrors stand for: time spent
    // while the window first shows. With no root object it builds none.
    QAccessible::setRootObject(nullptr);
    const val buttons = root.call<val>("querySelectorAll", std::string(".qt-window-a11y-container > button"));
    for (int i = 0; i < buttons["length"].as<int>(); ++i)
        buttons[i].call<void>("click");
    QAccessible::setRootObject(qApp);
}

// The factor the window is drawn at, by the page's rule, which also sizes
// the picture the page shows in the window's place while the program loads.
double PageScale(QSize design)
{
    return val::global(kPageScaleFunction)(design.width(), design.height()).as<double>();
}

// Qt's high-DPI scaling draws the window at a factor from its pixels to the
// page's, times the device's ratio, so text and edges stay sharp at any
// size. The factor is the global one, set before the application object,
// times the screen's logical DPI over a CSS pixel's 96, which Qt's page
// plugin reads from qtFontDpi; from the DPI Qt takes no factor under 1.
constexpr double kSmallestScale = 0.25;

// clang-format off
EM_JS(void, SetScreenDpi, (double dpi), {
    Module.qtFontDpi = dpi;
    Module.qtUpdateDpi();
});
// clang-format on

void Refit(val)
{
    if (WebPage* page = WebPage::current())
        page->refit();
}

EMSCRIPTEN_BINDINGS(forms_web_page)
{
    emscripten::function("formsRefitWindow", &Refit);
    emscripten::function("formsTakeKeysBack", &TakeKeysBack);
}

WebPage* currentPage = nullptr;

} // namespace

WebPage::WebPage()
{
    currentPage = this;
}

WebPage::~WebPage()
{
    currentPage = nullptr;
}

WebPage* WebPage::current()
{
    return currentPage;
}

void WebPage::show(QWidget& window)
{
    val box = ScreenBox();
    if (box.isNull()) {
        showWhenDrawn(window);
        return;
    }
    MarkKeyInputForFocus(nullptr);
    QObject::connect(qApp, &QGuiApplication::focusObjectChanged, &window, &MarkKeyInputForFocus);
    window_ = &window;
    designSize_ = window.size();
    box.call<void>("addEventListener", std::string("pointerdown"), val::module_property("formsTakeKeysBack"), true);
    // The window, which fills the box, shows once Qt has the box's size, in
    // a task after the one that gives it.
    QObject::connect(
        window.screen(), &QScreen::geometryChanged, &window, [this, &window] { showWhenDrawn(window); },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    fitBox(box);
    val::global("window").call<void>(
        "addEventListener", std::string("resize"), val::module_property("formsRefitWindow"));
}

// Sizes the page's box for the window at the page's scale. Qt reads the
// box's size when the browser's window changes, or when asked.
void WebPage::fitBox(val box)
{
    scale_ = PageScale(designSize_);
    if (readers_)
        readers_->place(scale_);
    box["style"].set("width", std::to_string(int(designSize_.width() * scale_)) + "px");
    box["style"].set("height", std::to_string(int(designSize_.height() * scale_)) + "px");
    SetScreenDpi(96 * std::max(scale_, kSmallestScale) / kSmallestScale);
    val::module_property("qtResizeAllScreens")(val::null());
}

void WebPage::refit()
{
    const val box = ScreenBox();
    if (window_.isNull() || box.isNull())
        return;
    fitBox(box);
    // The window keeps its own size in its pixels; its screen's changed.
    // Once Qt has the new factor, all of it is drawn afresh at it.
    QMetaObject::invokeMethod(
        window_,
        [this] {
            window_->setGeometry(QRect(QPoint(), designSize_));
            window_->update();
        },
        Qt::QueuedConnection);
}

void WebPage::showWhenDrawn(QWidget& window)
{
    // Qt activates a page's window while it shows it, before its controls
    // are visible, and so passes over the one given the focus.
    QWidget* const first = window.focusWidget();
    QWidgetList controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : controls)
        control->setUpdatesEnabled(false);
    window.show();
    drawInTurn(window, std::move(controls), first);
}

// Drawn in one go, the window's first frame would be the longest task of
// the start: each control is drawn in a task of its own instead, while the
// page still shows the window's picture.
void WebPage::drawInTurn(QWidget& window, QWidgetList controls, QWidget* first)
{
    QMetaObject::invokeMethod(
        &window,
        [this, &window, controls = std::move(controls), first]() mutable {
            if (controls.isEmpty())
                return reveal(window, first);
            QWidget* const control = controls.takeFirst();
            control->setUpdatesEnabled(true);
            control->repaint();
            drawInTurn(window, std::move(controls), first);
        },
        Qt::QueuedConnection);
}

// Once all of it is drawn, the readers' elements come; in a task after
// them, the window takes its picture's place in the page and the control
// given the focus has it: the window is whole when the pupil first meets it.
void WebPage::reveal(QWidget& window, QWidget* first)
{
    if (const val box = ScreenBox(); !box.isNull())
        LetPinchZoomThePage(box.as_handle());
    OpenAccessibilityToBrowser(window);
    mirrorForReaders(window, first);
    QMetaObject::invokeMethod(
        &window,
        [&window, first] {
            val::global("document").set("title", window.windowTitle().toStdString());
            if (const val box = ScreenBox(); !box.isNull())
                box.call<bool>("dispatchEvent", val::global("Event").new_(std::string(kWindowShownEvent)));
            if (first != nullptr)
                first->setFocus(Qt::ActiveWindowFocusReason);
        },
        Qt::QueuedConnection);
}

// The window's controls in the page's accessibility tree, as elements of
// the program's own beside Qt's canvas (page_readers.h).
void WebPage::mirrorForReaders(QWidget& window, QWidget* first)
{
    const val box = ScreenBox();
    const val screen = box.isNull() ? val::null() : box.call<val>("querySelector", std::string("#qt-shadow-container"));
    if (screen.isNull() || screen["shadowRoot"].isNull())
        return;
    const val canvas = screen["shadowRoot"].call<val>("querySelector", std::string(".qt-window-canvas-container"));
    if (canvas.isNull())
        return;
    readers_ = new PageReaders(window, canvas, KeyInput(), first);
    readers_->place(scale_);
}

struct PlatformRun::Platform {
    WebPage page;
};

PlatformRun::PlatformRun() : platform_(std::make_unique<Platform>())
{
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kSmallestScale));
}

PlatformRun::~PlatformRun() = default;

bool PlatformRun::removeMadeRuntimeFolder() const
{
    return false;
}

void PlatformRun::prepareFirstWindow()
{
    // Metric-compatible stand-ins, as fontconfig's aliases have them.
    static const char* const kStandIns[][2] = {
        {"Times New Roman", "Liberation Serif"},
    };
    // Every file there is a font the program brings. No name filter: it is
    // a regular expression, whose engine the browser would compile first.
    QDirIterator fonts(QStringLiteral(":/fonts"), QDir::Files);
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
    for (const auto& [family, standIn] : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(family), QString::fromLatin1(standIn));
}

void PlatformRun::setWindowIcon(const QImage& /*icon*/)
{
}

void PlatformRun::show(QWidget& window)
{
    platform_->page.show(window);
}

namespace {

// Runs the steps in turn, each in a task after the one before.
void RunInTasks(std::vector<RunStep> steps)
{
    if (steps.empty())
        return;
    QMetaObject::invokeMethod(
        qApp,
        [steps = std::move(steps)]() mutable {
            const RunStep step = steps.front();
            steps.erase(steps.begin());
            step();
            RunInTasks(steps);
        },
        Qt::QueuedConnection);
}

} // namespace

// A page's loop is the browser's: exec() never returns there.
int PlatformRun::exec(const std::vector<RunStep>& steps)
{
    RunInTasks(steps);
    return QApplication::exec();
}

double CssPixelsPerPixel()
{
    const WebPage* page = WebPage::current();
    return page != nullptr ? page->scale() : 1;
}

bool AnnounceInPage(const QString& text)
{
    val region = val::global("document").call<val>("querySelector", std::string("[aria-live]"));
    if (region.isNull())
        return false;
    // A new text node each time, so a reading said before is said again.
    region.set("textContent", text.toStdString());
    return true;
}

void EndEventLoop(int code)
{
    emscripten_force_exit(code);
}

bool EventLoopReturns()
{
    return false;
}

bool SystemOpensContextMenuOnShiftF10()
{
    return false;
}

std::optional<QPoint> AccessibleScreenOrigin(const QWidget& /*window*/)
{
    return std::nullopt;
}
