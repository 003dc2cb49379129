#include <cstdio>

#include <QByteArray>
#include <QtGlobal>

#include "run_project.h"
#include "tarvelin_project.h"

// Draws the window as a pupil first sees it into a PNG file, for the page
// to show while the program loads:
//
//   tarvelin_first_frame FILE
int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: tarvelin_first_frame FILE\n", stderr);
        return 2;
    }
    // Two pixels a design pixel: sharp on a phone's screen and on the board.
    qputenv("QT_SCALE_FACTOR", QByteArrayLiteral("2"));
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    return WriteFirstFrame(TarvelinProject, argv[1]);
}
