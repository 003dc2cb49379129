#include "screen_reader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariant>

// Orca and other screen readers set the accessibility bus's
// ScreenReaderEnabled while they run.
void AskWhetherScreenReaderRuns(QObject* context, std::function<void(bool)> answer)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
    // The bus answers at once; without one, the voice's remembered choice
    // does not wait long.
    constexpr int AnswerMilliseconds = 2000;
    auto* watcher = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(call, AnswerMilliseconds), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
        [answer = std::move(answer)](QDBusPendingCallWatcher* reply) {
            const QDBusPendingReply<QDBusVariant> value = *reply;
            answer(value.isValid() && value.value().variant().toBool());
            reply->deleteLater();
        });
}
