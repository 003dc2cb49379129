#include "platform.h"

#include <optional>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "destroyed_window_watch.h"
#include "session_environment.h"
#include "wayland_session.h"

struct PlatformRun::Platform {
    const SessionEnvironment session;
    std::optional<DestroyedWindowWatch> watch;
};

PlatformRun::PlatformRun() : platform_(std::make_unique<Platform>())
{
}

PlatformRun::~PlatformRun() = default;

bool PlatformRun::removeMadeRuntimeFolder() const
{
    return platform_->session.removeMadeRuntimeFolder();
}

void PlatformRun::prepareFirstWindow()
{
    LeaveWindowFramesToCompositor();
}

void PlatformRun::setWindowIcon(const QImage& icon)
{
    // Pixels as they are: no image reader, so no plugins probed and no
    // decoder paged in.
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void PlatformRun::show(QWidget& window)
{
    window.show();
    platform_->watch.emplace(window);
}

int PlatformRun::end(int code)
{
    // Before the window and the application object go, which it refers to.
    platform_->watch.reset();
    return EndRun(code);
}

double CssPixelsPerPixel()
{
    return 1;
}

bool AnnounceInPage(const QString& /*text*/)
{
    return false;
}

void EndEventLoop(int code)
{
    QCoreApplication::exit(code);
}
