// The empty floor: the emptiest window of the design's size, colour, frame and
// title, with one label in the design font; the least any window with text
// costs on this toolkit. Its Right key changes the label and fills one
// rectangle, the least a change can cost.

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "floor_application.h"

namespace {

class FloorWindow : public QWidget {
public:
    FloorWindow()
    {
        setFont(QFont(QStringLiteral("Times New Roman"), 12));
        setWindowTitle(QStringLiteral("www.tarvelin.example  Физика - бензин, октаново число"));
        setFixedSize(476, 345);
        label_ = new QLabel(QStringLiteral("Физика - октаново число"), this);
        label_->setGeometry(120, 0, 225, 25);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(192, 192, 255));
        painter.fillRect(kBar.adjusted(0, 0, value_ - kBar.width(), 0), QColor(210, 30, 30));
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Right)
            return QWidget::keyPressEvent(event);
        value_ = (value_ + 1) % 100;
        label_->setText(QStringLiteral("Октаново число: %1").arg(value_));
        update(kBar);
    }

private:
    static constexpr QRect kBar{98, 90, 100, 45};
    QLabel* label_ = nullptr;
    int value_ = 0;
};

} // namespace

int main()
{
    return runFloorWindow<FloorWindow>();
}
