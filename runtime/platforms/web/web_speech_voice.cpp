#include "web_speech_voice.h"

#include <string>

#include <emscripten/bind.h>

#include <QLocale>
#include <QPointer>
#include <QTimer>

#include "platform_speech.h"

namespace {

using emscripten::val;

// A browser with no speech service lists no voice and says nothing of it.
constexpr int kVoicesAwaitedMilliseconds = 3000;

QPointer<WebSpeechVoice> openVoice;

void VoicesChanged(val)
{
    if (openVoice)
        openVoice->voicesChanged();
}

EMSCRIPTEN_BINDINGS(forms_web_speech)
{
    emscripten::function("formsVoicesChanged", &VoicesChanged);
}

// "bg", "bg-BG" and "bg_BG" alike.
QString LanguageOf(const val& voice)
{
    QString tag = QString::fromStdString(voice["lang"].as<std::string>()).toLower();
    return tag.replace(QLatin1Char('_'), QLatin1Char('-')).section(QLatin1Char('-'), 0, 0);
}

} // namespace

WebSpeechVoice::WebSpeechVoice(const QString& language)
    : language_(language)
    , synthesis_(val::global("speechSynthesis"))
{
    openVoice = this;
    synthesis_.call<void>("addEventListener", std::string("voiceschanged"), val::module_property("formsVoicesChanged"));
    chooseVoice(false);
    QTimer::singleShot(kVoicesAwaitedMilliseconds, this, [this] {
        if (status() == Status::Opening)
            setStatus(Status::Unavailable);
    });
}

WebSpeechVoice::~WebSpeechVoice()
{
    stop();
    synthesis_.call<void>(
        "removeEventListener", std::string("voiceschanged"), val::module_property("formsVoicesChanged"));
}

void WebSpeechVoice::voicesChanged()
{
    chooseVoice(true);
}

// Browsers list their voices a moment after the first ask, and some then
// tell that they have none.
void WebSpeechVoice::chooseVoice(bool listed)
{
    const val voices = synthesis_.call<val>("getVoices");
    const int count = voices["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        if (LanguageOf(voices[i]) == language_) {
            voice_ = voices[i];
            setStatus(Status::Ready);
            return;
        }
    }
    voice_ = val::null();
    if (count > 0)
        setStatus(Status::NoLanguage);
    else if (listed)
        setStatus(Status::Unavailable);
}

// A line at a time, so that a stop ends the rest at once and no browser
// cuts off a long text part way.
void WebSpeechVoice::say(const QString& text)
{
    stop();
    if (voice_.isNull())
        return;
    const std::string tag = QLocale(language_).name().replace(QLatin1Char('_'), QLatin1Char('-')).toStdString();
    for (const QString& line : LinesToSay(text)) {
        val utterance = val::global("SpeechSynthesisUtterance").new_(line.toStdString());
        utterance.set("lang", tag);
        utterance.set("voice", voice_);
        synthesis_.call<void>("speak", utterance);
    }
}

void WebSpeechVoice::stop()
{
    synthesis_.call<void>("cancel");
}

bool PlatformHasSpeech()
{
    return val::global("speechSynthesis").as<bool>() && val::global("SpeechSynthesisUtterance").as<bool>();
}

std::unique_ptr<Voice> OpenPlatformVoice(const QString& language)
{
    return std::make_unique<WebSpeechVoice>(language);
}

// A page cannot tell whether a screen reader runs.
void AskWhetherScreenReaderRuns(QObject* /*context*/, std::function<void(bool)> answer)
{
    answer(false);
}
