#include "startup_messages.h"

#include "visible_display.h"

namespace {

// The message handler is a plain function: it finds its holder here.
StartupMessages* current = nullptr;

} // namespace

StartupMessages::StartupMessages(std::string_view noDisplayLine)
    : previous_(qInstallMessageHandler(&StartupMessages::hold))
    , noDisplayLine_(noDisplayLine)
{
    current = this;
}

StartupMessages::~StartupMessages()
{
    passOn();
}

void StartupMessages::passOn()
{
    if (!holding_)
        return;
    holding_ = false;
    qInstallMessageHandler(previous_);
    current = nullptr;
    for (const Held& message : held_) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previous_(message.type, context, message.text);
    }
    held_.clear();
}

void StartupMessages::dropMessagesStartingWith(const QString& start)
{
    std::erase_if(held_, [&](const Held& message) { return message.text.startsWith(start); });
}

void StartupMessages::hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        current->refuse();
    current->held_.push_back({type, context.category ? context.category : "default", text});
}

void StartupMessages::refuse()
{
    std::erase_if(held_, [](const Held& message) {
        return !message.text.startsWith(QLatin1String("Could not find the Qt platform plugin"));
    });
    passOn();
    ExitWithoutVisibleDisplay(noDisplayLine_);
}
