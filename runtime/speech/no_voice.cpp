#include "voice.h"

bool PlatformHasSpeech()
{
    return false;
}

std::unique_ptr<Voice> OpenPlatformVoice(const QString& /*language*/)
{
    return nullptr;
}
