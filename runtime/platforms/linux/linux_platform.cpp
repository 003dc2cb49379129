#include "platform.h"

#include <optional>

#include <QApplication>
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

void PlatformRun::show(QWidget& window)
{
    window.show();
    platform_->watch.emplace(window);
}

int PlatformRun::exec(const std::vector<RunStep>& steps)
{
    for (const RunStep& step : steps)
        step();
    const int code = QApplication::exec();
    // Before the window and the application object go, which it refers to.
    platform_->watch.reset();
    return EndRun(code);
}

bool SystemOpensContextMenuOnShiftF10()
{
    return false;
}
