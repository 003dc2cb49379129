#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QtGlobal>

// Holds the toolkit's messages while it starts. A fatal one means it found
// nothing to show the window on: the user gets the program's one plain line
// and exit code 1 instead of an abort and a core file, after the toolkit's
// own word for a platform plugin that is not installed, which names it. The
// rest are passed on by passOn, or when the holder ends, less those that
// dropMessagesStartingWith took back.
class StartupMessages {
public:
    explicit StartupMessages(std::string_view noDisplayLine);
    ~StartupMessages();
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;

    void dropMessagesStartingWith(const QString& start);
    void passOn();

private:
    struct Held {
        QtMsgType type;
        std::string category;
        QString text;
    };
    static void hold(QtMsgType type, const QMessageLogContext& context, const QString& text);
    [[noreturn]] void refuse();

    QtMessageHandler previous_;
    std::string_view noDisplayLine_;
    bool holding_ = true;
    std::vector<Held> held_;
};
