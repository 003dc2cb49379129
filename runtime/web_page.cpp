#include "web_page.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#ifdef Q_OS_WASM
#include <string>

#include <emscripten.h>
#include <emscripten/val.h>

#include <QAccessible>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QScreen>
#include <QStringList>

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
    const val buttons = root.call<val>("querySelectorAll", std::string(".qt-window-a11y-container > button"));
    for (int i = 0; i < buttons["length"].as<int>(); ++i)
        buttons[i].call<void>("click");
}

void ShowInPage(QWidget& window)
{
    val::global("document").set("title", window.windowTitle().toStdString());
    // Qt activates a page's window while it shows it, before its controls
    // are visible, and so passes over the one given the focus.
    QWidget* const first = window.focusWidget();
    window.show();
    if (first != nullptr)
        first->setFocus(Qt::ActiveWindowFocusReason);
    OpenAccessibilityToBrowser(window);
}

} // namespace
#endif

void UseBundledFonts()
{
#ifdef Q_OS_WASM
    // Metric-compatible stand-ins, as fontconfig's aliases have them.
    static const char* const kStandIns[][2] = {
        {"Times New Roman", "Liberation Serif"},
    };
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")});
    while (fonts.hasNext())
        QFontDatabase::addApplicationFont(fonts.next());
    for (const auto& [family, standIn] : kStandIns)
        QFont::insertSubstitution(QString::fromLatin1(family), QString::fromLatin1(standIn));
#endif
}

void ShowWindow(QWidget& window)
{
#ifdef Q_OS_WASM
    val box = ScreenBox();
    QScreen* const screen = window.screen();
    if (box.isNull() || screen->geometry().size() == window.size()) {
        ShowInPage(window);
        return;
    }
    QObject::connect(
        screen, &QScreen::geometryChanged, &window, [&window] { ShowInPage(window); }, Qt::SingleShotConnection);
    // CSS pixels are device-independent ones, as Qt's are. Qt reads the
    // box's size when the browser's window changes, or when asked.
    box["style"].set("width", std::to_string(window.width()) + "px");
    box["style"].set("height", std::to_string(window.height()) + "px");
    val::module_property("qtResizeAllScreens")(val::null());
#else
    window.show();
#endif
}

bool AnnounceInPage(const QString& text)
{
#ifdef Q_OS_WASM
    val region = val::global("document").call<val>("querySelector", std::string("[aria-live]"));
    if (region.isNull())
        return false;
    // A new text node each time, so a reading said before is said again.
    region.set("textContent", text.toStdString());
    return true;
#else
    Q_UNUSED(text);
    return false;
#endif
}

void EndEventLoop(int code)
{
#ifdef Q_OS_WASM
    emscripten_force_exit(code);
#else
    QCoreApplication::exit(code);
#endif
}
