#pragma once

#include <QThread>

#include "voice.h"

class SpeechDispatcherSession;

// Speech Dispatcher's voice, through its client library, loaded only when
// the voice is opened. The library's calls wait on the service's answers,
// so they run on a thread of the voice's own.
class SpeechDispatcherVoice final : public Voice {
    Q_OBJECT

public:
    explicit SpeechDispatcherVoice(const QString& language);
    ~SpeechDispatcherVoice() override;

    void say(const QString& text) override;
    void stop() override;

private:
    QThread thread_;
    SpeechDispatcherSession* session_; // lives on thread_
};
