#include "page_readers.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

#include <emscripten.h>
#include <emscripten/bind.h>

namespace {

using emscripten::val;

PageReaders* readers = nullptr;
QAccessible::UpdateHandler qtHandler = nullptr;

val make(const char* tag)
{
    return val::global("document").call<val>("createElement", std::string(tag));
}

void setAttribute(val element, const char* name, const QString& value)
{
    if (value.isEmpty())
        element.call<void>("removeAttribute", std::string(name));
    else
        element.call<void>("setAttribute", std::string(name), value.toStdString());
}

// The body is JavaScript.
// clang-format off
EM_JS(void, ReportValueChanges, (emscripten::EM_VAL elementHandle, int index), {
    Emval.toValue(elementHandle).addEventListener("input", event => {
        Module.formsPageReaderSetValue(index, Number(event.target.value));
    });
});
// clang-format on

// A mirror the browser's Tab brings the focus to from outside the window
// hands it to its control; one the program focuses, as Qt's focus moves,
// does not, and is brought into view. The bodies are JavaScript.
// clang-format off
EM_JS(void, ReportFocusFromOutside, (emscripten::EM_VAL elementHandle, int index), {
    const element = Emval.toValue(elementHandle);
    element.addEventListener("focus", event => {
        const inside = event.relatedTarget && element.getRootNode().contains(event.relatedTarget);
        if (!inside && !Module.formsFocusingMirror)
            Module.formsPageReaderFocused(index);
    });
});
EM_JS(void, FocusMirror, (emscripten::EM_VAL elementHandle), {
    const element = Emval.toValue(elementHandle);
    Module.formsFocusingMirror = true;
    try {
        element.focus({preventScroll: true});
    } finally {
        Module.formsFocusingMirror = false;
    }
    // Where the page shows the window larger than its viewport.
    element.scrollIntoView({block: "nearest", inline: "nearest"});
});
// clang-format on

// Tab at the window's last control, or Shift+Tab at its first, leaves the
// window as it leaves any part of a page: Qt, which would wrap round to the
// other end, never sees the key, and the browser moves its focus on from
// the control's mirror. Only the mirrors take the browser's Tab: not Qt's
// canvas, nor its key input. The body is JavaScript.
// clang-format off
EM_JS(void, LetTabLeaveAtTheEdges, (emscripten::EM_VAL rootHandle), {
    const root = Emval.toValue(rootHandle);
    const screen = root.getRootNode();
    screen.querySelectorAll("canvas").forEach(canvas => canvas.tabIndex = -1);
    window.addEventListener("keydown", event => {
        if (event.key !== "Tab" || event.ctrlKey || event.altKey || event.metaKey)
            return;
        const target = event.composedPath()[0];
        if (!screen.contains(target) && target["data-qinputcontext"] === undefined)
            return;
        if (Module.formsPageReaderLeaves(event.shiftKey))
            event.stopPropagation();
    }, true);
});
// clang-format on

// Invisible, where the controls are drawn, and passing the pointer to them.
// The body is JavaScript.
// clang-format off
EM_JS(void, StyleMirrors, (emscripten::EM_VAL windowHandle), {
    const window = Emval.toValue(windowHandle);
    const style = document.createElement("style");
    style.textContent = ".forms-page-readers { position: absolute; inset: 0; pointer-events: none; }"
        + " .forms-page-readers > * { position: absolute; margin: 0; padding: 0; opacity: 0; overflow: hidden; }";
    window.getRootNode().appendChild(style);
    // Qt's own elements for this window would stand beside the mirrors.
    window.querySelectorAll(".qt-window-a11y-container").forEach(qt => qt.setAttribute("aria-hidden", "true"));
});
// clang-format on

// Each line an element of its own, for a reader to read line by line.
void setLines(val element, const QString& text)
{
    element.call<void>("replaceChildren");
    // No regular expression: its engine is code the browser would compile
    // while the window first shows.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        val shown = make("div");
        shown.set("textContent", line.toStdString());
        element.call<void>("appendChild", shown);
    }
}

// Qt's own bridge for what is not mirrored; with no handler before this
// one, Qt's page plugin is the bridge.
void passToQt(QAccessibleEvent* event)
{
    if (qtHandler != nullptr) {
        qtHandler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(qtHandler);
}

} // namespace

PageReaders::PageReaders(QWidget& window, val windowElement, val keyInput, QWidget* firstTabStop)
    : QObject(&window)
    , window_(window)
    , root_(make("div"))
    , firstTabStop_(firstTabStop)
{
    readers = this;
    root_["classList"].call<void>("add", std::string("forms-page-readers"));
    root_.call<void>("setAttribute", std::string("role"), std::string("region"));
    setAttribute(root_, "aria-label", window.windowTitle());
    if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&window)) {
        std::vector<QAccessibleInterface*> children;
        for (int i = 0; i < accessible->childCount(); ++i)
            children.push_back(accessible->child(i));
        // In reading order, as they are drawn: by rows, then from the left.
        std::stable_sort(children.begin(), children.end(), [](QAccessibleInterface* a, QAccessibleInterface* b) {
            const QPoint p = a->rect().topLeft(), q = b->rect().topLeft();
            return p.y() != q.y() ? p.y() < q.y() : p.x() < q.x();
        });
        for (QAccessibleInterface* child : children)
            build(child, root_);
    }
    windowElement.call<void>("appendChild", root_);
    StyleMirrors(windowElement.as_handle());
    // So would the input that takes the keys while Qt moves its focus.
    if (!keyInput.isNull()) {
        keyInput.set("tabIndex", -1);
        keyInput.call<void>("setAttribute", std::string("aria-hidden"), std::string("true"));
    }
    qtHandler = QAccessible::installUpdateHandler(&PageReaders::onAccessibilityEvent);
    LetTabLeaveAtTheEdges(root_.as_handle());
    connect(qApp, &QGuiApplication::focusObjectChanged, this, &PageReaders::followFocus);
    followFocus(QGuiApplication::focusObject());
}

void PageReaders::build(QAccessibleInterface* accessible, val parent)
{
    if (accessible == nullptr || accessible->object() == nullptr)
        return;
    const val element = elementFor(accessible, int(mirrors_.size()));
    if (element.isNull())
        return;
    parent.call<void>("appendChild", element);
    mirrors_.push_back({accessible->object(), element});
    update(mirrors_.back());
}

val PageReaders::elementFor(QAccessibleInterface* accessible, int index)
{
    val element = val::null();
    switch (accessible->role()) {
    case QAccessible::StaticText: return make("p");
    case QAccessible::Graphic:
        element = make("div");
        element.call<void>("setAttribute", std::string("role"), std::string("img"));
        break;
    case QAccessible::Slider:
        element = make("input");
        element.set("type", std::string("range"));
        ReportValueChanges(element.as_handle(), index);
        break;
    case QAccessible::EditableText:
        element = make("div");
        element.call<void>("setAttribute", std::string("role"), std::string("textbox"));
        element.call<void>("setAttribute", std::string("aria-readonly"), std::string("true"));
        element.call<void>("setAttribute", std::string("aria-multiline"), std::string("true"));
        break;
    default: return val::null();
    }
    // The browser's Tab stops only at the element of the control with Qt's
    // focus (followFocus); from there Qt's Tab moves on within the window.
    element.set("tabIndex", -1);
    ReportFocusFromOutside(element.as_handle(), index);
    return element;
}

void PageReaders::update(Mirror& mirror)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(mirror.object);
    if (accessible == nullptr)
        return;
    describe(mirror.element, *accessible);
    showText(mirror, *accessible);
    mirror.element.set("hidden", bool(accessible->state().invisible));
    placeOne(mirror.element, *accessible);
}

void PageReaders::describe(val element, QAccessibleInterface& accessible)
{
    const QString name = accessible.text(QAccessible::Name);
    if (accessible.role() == QAccessible::StaticText) {
        element.set("textContent", name.toStdString());
        return;
    }
    setAttribute(element, "aria-label", name);
    setAttribute(element, "aria-description", accessible.text(QAccessible::Description));
    if (QAccessibleValueInterface* value = accessible.valueInterface()) {
        element.set("min", value->minimumValue().toString().toStdString());
        element.set("max", value->maximumValue().toString().toStdString());
        element.set("step", value->minimumStepSize().toString().toStdString());
        element.set("value", value->currentValue().toString().toStdString());
    }
}

// A text box's lines, written again only when its text has changed: its
// caret's moves would otherwise rebuild them under a reader.
void PageReaders::showText(Mirror& mirror, QAccessibleInterface& accessible)
{
    QAccessibleTextInterface* text = accessible.textInterface();
    if (text == nullptr || accessible.role() != QAccessible::EditableText)
        return;
    const QString shown = text->text(0, text->characterCount());
    if (shown == mirror.text)
        return;
    mirror.text = shown;
    setLines(mirror.element, shown);
}

void PageReaders::placeOne(val element, QAccessibleInterface& accessible) const
{
    const QRect area = accessible.rect().translated(-window_.mapToGlobal(QPoint()));
    val style = element["style"];
    style.set("left", std::to_string(area.x() * scale_) + "px");
    style.set("top", std::to_string(area.y() * scale_) + "px");
    style.set("width", std::to_string(area.width() * scale_) + "px");
    style.set("height", std::to_string(area.height() * scale_) + "px");
}

void PageReaders::place(double scale)
{
    scale_ = scale;
    for (Mirror& mirror : mirrors_)
        update(mirror);
}

void PageReaders::followFocus(QObject* focused)
{
    if (focused == nullptr || !std::any_of(mirrors_.begin(), mirrors_.end(), [focused](const Mirror& mirror) {
            return mirror.object == focused;
        }))
        return;
    for (Mirror& mirror : mirrors_) {
        const bool stop = mirror.object == focused;
        mirror.element.set("tabIndex", stop ? 0 : -1);
        if (stop)
            FocusMirror(mirror.element.as_handle());
    }
}

// The last of the window's controls that Tab reaches: the one before the
// first in Qt's focus chain.
QWidget* PageReaders::lastTabStop() const
{
    if (firstTabStop_ == nullptr)
        return nullptr;
    for (QWidget* widget = firstTabStop_->previousInFocusChain(); widget != firstTabStop_;
         widget = widget->previousInFocusChain()) {
        if (window_.isAncestorOf(widget) && widget->isVisibleTo(&window_) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus) != 0)
            return widget;
    }
    return firstTabStop_;
}

bool PageReaders::tabLeaves(bool backwards)
{
    // Not from another of the program's windows, such as a report over it.
    QWidget* const focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != &window_
        || focused != (backwards ? firstTabStop_.data() : lastTabStop()))
        return false;
    // The browser moves on from the mirror that holds the Tab's stop.
    followFocus(focused);
    return true;
}

void PageReaders::focusFromOutside(int index)
{
    if (index < 0 || index >= int(mirrors_.size()))
        return;
    auto* control = qobject_cast<QWidget*>(mirrors_[index].object);
    if (control == nullptr || (control->hasFocus() && window_.isActiveWindow()))
        return;
    window_.activateWindow();
    control->setFocus(Qt::TabFocusReason);
}

// What happens to the window's controls is mirrored here; Qt's bridge has
// the rest.
void PageReaders::onAccessibilityEvent(QAccessibleEvent* event)
{
    QObject* object = event->object();
    if (readers == nullptr || object == nullptr || !object->isWidgetType()
        || static_cast<QWidget*>(object)->window() != &readers->window_) {
        passToQt(event);
        return;
    }
    for (Mirror& mirror : readers->mirrors_) {
        if (mirror.object == object)
            readers->update(mirror);
    }
}

void PageReaders::setValue(int index, double value)
{
    if (index < 0 || index >= int(mirrors_.size()))
        return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(mirrors_[index].object);
    if (accessible != nullptr && accessible->valueInterface() != nullptr)
        accessible->valueInterface()->setCurrentValue(int(std::lround(value)));
}

namespace {

void SetValue(int index, double value)
{
    if (readers != nullptr)
        readers->setValue(index, value);
}

bool Leaves(bool backwards)
{
    return readers != nullptr && readers->tabLeaves(backwards);
}

void Focused(int index)
{
    if (readers != nullptr)
        readers->focusFromOutside(index);
}

} // namespace

EMSCRIPTEN_BINDINGS(forms_page_readers)
{
    emscripten::function("formsPageReaderSetValue", &SetValue);
    emscripten::function("formsPageReaderLeaves", &Leaves);
    emscripten::function("formsPageReaderFocused", &Focused);
}
