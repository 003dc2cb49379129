#include <initguid.h>

#include "sapi_voice.h"

#include <string>

#include "platform_speech.h"

using Microsoft::WRL::ComPtr;

namespace {

// SAPI's attribute for voices of a language: its Windows language code in
// hexadecimal, 402 for Bulgarian.
std::wstring LanguageAttribute(const QString& language)
{
    const LCID locale = LocaleNameToLCID(reinterpret_cast<const wchar_t*>(language.utf16()), 0);
    return L"Language=" + QString::number(LANGIDFROMLCID(locale), 16).toStdWString();
}

ComPtr<IEnumSpObjectTokens> VoicesWith(const wchar_t* attributes)
{
    ComPtr<ISpObjectTokenCategory> category;
    ComPtr<IEnumSpObjectTokens> voices;
    if (FAILED(CoCreateInstance(CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&category)))
        || FAILED(category->SetId(SPCAT_VOICES, FALSE)) || FAILED(category->EnumTokens(attributes, nullptr, &voices)))
        return nullptr;
    return voices;
}

// A text is only ever text: SAPI would read "<" as the start of its markup.
constexpr DWORD kTextFlags = SPF_ASYNC | SPF_IS_NOT_XML;

} // namespace

SapiVoice::SapiVoice(const QString& language)
{
    setStatus(open(language));
}

SapiVoice::~SapiVoice()
{
    stop();
}

Voice::Status SapiVoice::open(const QString& language)
{
    if (FAILED(CoCreateInstance(CLSID_SpVoice, nullptr, CLSCTX_ALL, IID_PPV_ARGS(&voice_))))
        return Status::Unavailable;
    ComPtr<ISpObjectToken> token;
    const ComPtr<IEnumSpObjectTokens> ofLanguage = VoicesWith(LanguageAttribute(language).c_str());
    if (ofLanguage && ofLanguage->Next(1, &token, nullptr) == S_OK && SUCCEEDED(voice_->SetVoice(token.Get())))
        return Status::Ready;
    voice_.Reset();
    ULONG count = 0;
    const ComPtr<IEnumSpObjectTokens> all = VoicesWith(nullptr);
    return all && SUCCEEDED(all->GetCount(&count)) && count > 0 ? Status::NoLanguage : Status::Unavailable;
}

// A line at a time, the first cutting off what was still being said, so
// that a stop ends the rest at once.
void SapiVoice::say(const QString& text)
{
    if (!voice_)
        return;
    DWORD flags = kTextFlags | SPF_PURGEBEFORESPEAK;
    for (const QString& line : LinesToSay(text)) {
        voice_->Speak(reinterpret_cast<const wchar_t*>(line.utf16()), flags, nullptr);
        flags = kTextFlags;
    }
}

void SapiVoice::stop()
{
    if (voice_)
        voice_->Speak(nullptr, SPF_ASYNC | SPF_PURGEBEFORESPEAK, nullptr);
}

bool PlatformHasSpeech()
{
    return true;
}

std::unique_ptr<Voice> OpenPlatformVoice(const QString& language)
{
    return std::make_unique<SapiVoice>(language);
}
