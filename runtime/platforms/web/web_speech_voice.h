#pragma once

#include <emscripten/val.h>

#include <QString>

#include "voice.h"

// The browser's speech (the Web Speech API's speechSynthesis). It lists its
// voices a moment after the page asks, and speaks only after the pupil's
// first key or click on the page.
class WebSpeechVoice final : public Voice {
    Q_OBJECT

public:
    explicit WebSpeechVoice(const QString& language);
    ~WebSpeechVoice() override;

    void say(const QString& text) override;
    void stop() override;

    // Takes the browser's voices anew, as it has listed them.
    void voicesChanged();

private:
    void chooseVoice(bool listed);

    QString language_;
    emscripten::val synthesis_;
    emscripten::val voice_ = emscripten::val::null();
};
