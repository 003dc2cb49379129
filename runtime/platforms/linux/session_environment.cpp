#include "session_environment.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

SessionEnvironment::SessionEnvironment()
{
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // Without a session bus, libdbus would launch one for the accessibility
    // bridge, and it would outlive the program. This address never connects.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && (runtimeFolder.isEmpty() || !QFileInfo::exists(runtimeFolder + QStringLiteral("/bus"))))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus");
    // Without XDG_RUNTIME_DIR, Qt 6.4 makes a folder in the temporary one
    // merely to look for a sandbox marker in it.
    if (runtimeFolder.isEmpty()) {
        if (const passwd* user = getpwuid(geteuid())) {
            fallbackRuntimeFolder_ = QDir::tempPath() + QStringLiteral("/runtime-")
                + QString::fromLocal8Bit(user->pw_name);
            fallbackExisted_ = QFileInfo::exists(fallbackRuntimeFolder_);
        }
    }
}

bool SessionEnvironment::removeMadeRuntimeFolder() const
{
    // rmdir takes only an empty folder: nothing of anyone else's goes.
    return !fallbackExisted_ && QDir().rmdir(fallbackRuntimeFolder_);
}
