#include "platform_speech.h"
#include "web_page.h"

#include <string>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <QAction>

#include "page_names.h"

namespace {

using emscripten::val;

// The page's button for the voice, which the page keeps invisible, in its
// place, until a program takes it.
val PageSwitch()
{
    return val::global("document").call<val>("querySelector", std::string(kVoiceSwitchSelector));
}

void Toggle(val)
{
    if (WebPage* page = WebPage::current())
        page->toggleVoice();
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

void WebPage::showVoiceSwitch(QAction& action)
{
    val button = PageSwitch();
    if (button.isNull())
        return;
    voiceSwitch_ = &action;
    Mirror(button, action);
    QObject::connect(&action, &QAction::changed, &action, [button, &action] { Mirror(button, action); });
    button.call<void>("addEventListener", std::string("click"), val::module_property("formsToggleVoice"));
    button["style"].set("visibility", std::string("visible"));
}

void WebPage::toggleVoice()
{
    if (voiceSwitch_)
        voiceSwitch_->trigger();
}

void ShowPlatformSwitch(QAction& switchAction)
{
    if (WebPage* page = WebPage::current())
        page->showVoiceSwitch(switchAction);
}
