/*
 * Asks Qt for its platform name first and then for the primary screen, so a QGuiApplication must
 * already exist.
 */
#include "visible_display.h"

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
