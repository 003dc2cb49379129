#include "speech_dispatcher_voice.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include <QByteArray>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <libspeechd.h>

#include "platform_speech.h"

// One connection to Speech Dispatcher, on the voice's thread. A text said
// while the last is still on its way replaces it: held keys never queue.
class SpeechDispatcherSession final : public QObject {
    Q_OBJECT

public:
    explicit SpeechDispatcherSession(const QString& language) : language_(language.toUtf8()) {}
    ~SpeechDispatcherSession() override { close(); }

    void open();
    void sayLatest();
    void cancel();

    // From the window's thread: keeps TEXT as the next to say; true when no
    // earlier text waits, so that one call is queued for it.
    bool keep(const QString& text);
    // From the window's thread: drops the text waiting, if any.
    void drop();

signals:
    void statusFound(Voice::Status status);

private:
    bool load();
    void close();
    bool hasVoiceForLanguage() const;

    QByteArray language_;
    QLibrary library_{QStringLiteral("speechd"), 2};
    SPDConnection* connection_ = nullptr;
    bool speaksLanguage_ = false;
    QMutex pendingLock_;
    std::optional<QList<QByteArray>> pending_; // its lines

    decltype(&spd_open2) open_ = nullptr;
    decltype(&spd_close) close_ = nullptr;
    decltype(&spd_set_language) setLanguage_ = nullptr;
    decltype(&spd_list_synthesis_voices) listVoices_ = nullptr;
    decltype(&free_spd_voices) freeVoices_ = nullptr;
    decltype(&spd_say) say_ = nullptr;
    decltype(&spd_cancel) cancel_ = nullptr;
};

bool SpeechDispatcherSession::load()
{
    if (!library_.load())
        return false;
    const auto resolve = [this](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library_.resolve(name));
        return function != nullptr;
    };
    return resolve(open_, "spd_open2") && resolve(close_, "spd_close") && resolve(setLanguage_, "spd_set_language")
        && resolve(listVoices_, "spd_list_synthesis_voices") && resolve(freeVoices_, "free_spd_voices")
        && resolve(say_, "spd_say") && resolve(cancel_, "spd_cancel");
}

void SpeechDispatcherSession::open()
{
    if (!library_.isLoaded() && !load()) {
        emit statusFound(Voice::Status::Unavailable);
        return;
    }
    char* error = nullptr;
    // The address from SPEECHD_ADDRESS or the user's own; a service not yet
    // running is started, as for a screen reader.
    connection_ = open_("tarvelin", "voice", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
    std::free(error);
    if (connection_ == nullptr || setLanguage_(connection_, language_.constData()) != 0) {
        close();
        emit statusFound(Voice::Status::Unavailable);
        return;
    }
    speaksLanguage_ = hasVoiceForLanguage();
    emit statusFound(speaksLanguage_ ? Voice::Status::Ready : Voice::Status::NoLanguage);
}

// Another language's voice would read the texts' letters as its own.
bool SpeechDispatcherSession::hasVoiceForLanguage() const
{
    SPDVoice** voices = listVoices_(connection_);
    bool found = false;
    for (SPDVoice** voice = voices; voice != nullptr && *voice != nullptr && !found; ++voice) {
        const QByteArray language((*voice)->language);
        found = language == language_ || language.startsWith(language_ + '-');
    }
    if (voices != nullptr)
        freeVoices_(voices);
    return found;
}

bool SpeechDispatcherSession::keep(const QString& text)
{
    QList<QByteArray> lines;
    for (const QString& line : LinesToSay(text))
        lines.append(line.toUtf8());
    QMutexLocker locker(&pendingLock_);
    const bool first = !pending_.has_value();
    pending_ = std::move(lines);
    return first;
}

void SpeechDispatcherSession::sayLatest()
{
    std::optional<QList<QByteArray>> text;
    {
        QMutexLocker locker(&pendingLock_);
        text.swap(pending_);
    }
    if (!text)
        return;
    if (connection_ == nullptr)
        open();
    if (connection_ == nullptr || !speaksLanguage_)
        return;
    cancel_(connection_);
    // Line by line, as a text is read: each line a message of its own, which
    // no output module finds too long, and which a stop ends with the rest.
    for (const QByteArray& line : *text) {
        if (say_(connection_, SPD_MESSAGE, line.constData()) < 0) {
            // The service has gone; the next text opens anew.
            close();
            emit statusFound(Voice::Status::Unavailable);
            return;
        }
    }
}

void SpeechDispatcherSession::drop()
{
    QMutexLocker locker(&pendingLock_);
    pending_.reset();
}

void SpeechDispatcherSession::cancel()
{
    if (connection_ != nullptr)
        cancel_(connection_);
}

void SpeechDispatcherSession::close()
{
    if (connection_ != nullptr)
        close_(connection_);
    connection_ = nullptr;
}

SpeechDispatcherVoice::SpeechDispatcherVoice(const QString& language) : session_(new SpeechDispatcherSession(language))
{
    session_->moveToThread(&thread_);
    connect(session_, &SpeechDispatcherSession::statusFound, this, [this](Status status) { setStatus(status); });
    thread_.start();
    QMetaObject::invokeMethod(session_, &SpeechDispatcherSession::open, Qt::QueuedConnection);
}

// Once its thread has ended, the session is deleted here, closing the
// connection.
SpeechDispatcherVoice::~SpeechDispatcherVoice()
{
    thread_.quit();
    thread_.wait();
    delete session_;
}

void SpeechDispatcherVoice::say(const QString& text)
{
    if (session_->keep(text))
        QMetaObject::invokeMethod(session_, &SpeechDispatcherSession::sayLatest, Qt::QueuedConnection);
}

void SpeechDispatcherVoice::stop()
{
    session_->drop();
    QMetaObject::invokeMethod(session_, &SpeechDispatcherSession::cancel, Qt::QueuedConnection);
}

bool PlatformHasSpeech()
{
    return true;
}

std::unique_ptr<Voice> OpenPlatformVoice(const QString& language)
{
    return std::make_unique<SpeechDispatcherVoice>(language);
}

#include "speech_dispatcher_voice.moc"
