#include "visible_display.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QScreen>

bool ToolkitCanShowWindows()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr && screen->depth() >= 16;
}

void ExitWithoutVisibleDisplay(std::string_view line)
{
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
    std::_Exit(1);
}
