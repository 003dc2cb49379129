// The program's own start-up, ended right after the first paint of Picture1.

#include "quit_after_paint.h"
#include "run_project.h"
#include "tarvelin_project.h"
#include "tarvelin_window.h"

int main()
{
    return RunWindow(TarvelinProject, [](TarvelinWindow& window) {
        new QuitAfterPaint(window.findChild<QWidget*>(QStringLiteral("Picture1")));
    });
}
