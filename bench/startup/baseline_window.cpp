// The floor for any window with text on this toolkit: the design's size,
// colour and frame, and one label with the title in the design font, ended
// right after its first paint.

#include <QApplication>
#include <QLabel>
#include <QPainter>

#include "quit_after_paint.h"

namespace {

class PlainWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(192, 192, 255)); }
};

} // namespace

int main()
{
    static int argc = 1;
    static char name[] = "baseline";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    PlainWindow window;
    window.setFont(QFont(QStringLiteral("Times New Roman"), 12));
    window.setWindowTitle(QStringLiteral("www.tarvelin.example  Физика - бензин, октаново число"));
    window.setFixedSize(476, 345);
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* label = new QLabel(QStringLiteral("Физика - октаново число"), &window);
    label->setGeometry(120, 0, 225, 25);
    new QuitAfterPaint(label);
    window.show();
    return QApplication::exec();
}
