#include "platform_speech.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariant>

// A desktop's switch for its screen reader sets the accessibility bus's
// ScreenReaderEnabled as it starts one, as GNOME's does for Orca; an Orca
// started by hand leaves it unset.
void AskWhetherScreenReaderRuns(QObject* context, std::function<void(bool)> answer)
{
    // Without a session bus no call would ever answer.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        answer(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    // The bus answers at once; where nothing answers for it, the voice's
    // remembered choice waits no longer than this.
    constexpr int AnswerMilliseconds = 2000;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, AnswerMilliseconds), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [answer = std::move(answer)](QDBusPendingCallWatcher* reply) {
            const QDBusPendingReply<QDBusVariant> value = *reply;
            answer(value.isValid() && value.value().variant().toBool());
            reply->deleteLater();
        });
}
