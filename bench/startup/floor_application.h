#pragma once

#include <QApplication>

// Runs a floor window as the program runs its own window: no command line
// of its own, the Fusion style.
template <typename Window>
int runFloorWindow()
{
    static int argc = 1;
    static char name[] = "floor";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    Window window;
    window.show();
    return QApplication::exec();
}
