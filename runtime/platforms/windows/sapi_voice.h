#pragma once

#include <wrl/client.h>

#include <sapi.h>

#include "voice.h"

// Windows' own speech (SAPI) with one of its voices for the language, as
// installed. It speaks asynchronously: no call waits for the speech.
class SapiVoice final : public Voice {
    Q_OBJECT

public:
    explicit SapiVoice(const QString& language);
    ~SapiVoice() override;

    void say(const QString& text) override;
    void stop() override;

private:
    Status open(const QString& language);

    Microsoft::WRL::ComPtr<ISpVoice> voice_;
};
