#include "platform.h"

#include <QApplication>
#include <QWidget>

// Windows keeps nothing of the toolkit's behind and ends the run with its
// windows: its room has no state of its own.
struct PlatformRun::Platform {};

PlatformRun::PlatformRun() = default;

PlatformRun::~PlatformRun() = default;

bool PlatformRun::removeMadeRuntimeFolder() const
{
    return false;
}

void PlatformRun::prepareFirstWindow()
{
}

void PlatformRun::show(QWidget& window)
{
    window.show();
}

int PlatformRun::exec(const std::vector<RunStep>& steps)
{
    for (const RunStep& step : steps)
        step();
    return QApplication::exec();
}

bool SystemOpensContextMenuOnShiftF10()
{
    return true;
}

std::optional<QPoint> AccessibleScreenOrigin(const QWidget& /*window*/)
{
    return std::nullopt;
}
