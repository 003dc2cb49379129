#include <cstdio>

#include <QByteArray>
#include <QtGlobal>

#include "run_project.h"
#include "tarvelin_project.h"

// Draws the window as a pupil first sees it into a PNG file, SCALE pixels
// a window's pixel, for the page to show while the program loads:
//
//   tarvelin_first_frame FILE SCALE
int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fputs("usage: tarvelin_first_frame FILE SCALE\n", stderr);
        return 2;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray(argv[2]));
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    return WriteFirstFrame(TarvelinProject, argv[1]);
}
