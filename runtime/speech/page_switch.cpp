#include "platform_switch.h"

#include <string>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QAction>
#include <QPointer>

namespace {

using emscripten::val;

// The page's button for the voice: a toggle button marked data-forms-voice,
// which the page keeps invisible, in its place, until a program takes it.
QPointer<QAction> shownSwitch;

val PageSwitch()
{
    return val::global("document").call<val>("querySelector", std::string("button[data-forms-voice]"));
}

void Toggle(val)
{
    if (shownSwitch)
        shownSwitch->trigger();
}

EMSCRIPTEN_BINDINGS(forms_page_switch)
{
    emscripten::function("formsToggleVoice", &Toggle);
}

void Mirror(val button, const QAction& action)
{
    // A state in brackets on a line of its own.
    QString text = action.text().remove(QLatin1Char('&')).replace(QStringLiteral(" ("), QStringLiteral("\n("));
    button.set("textContent", text.toStdString());
    button.call<void>("setAttribute", std::string("aria-pressed"), std::string(action.isChecked() ? "true" : "false"));
}

} // namespace

void ShowPlatformSwitch(QAction& switchAction)
{
    val button = PageSwitch();
    if (button.isNull())
        return;
    shownSwitch = &switchAction;
    Mirror(button, switchAction);
    QObject::connect(
        &switchAction, &QAction::changed, &switchAction, [button, &switchAction] { Mirror(button, switchAction); });
    button.call<void>("addEventListener", std::string("click"), val::module_property("formsToggleVoice"));
    button["style"].set("visibility", std::string("visible"));
}
