// The exact-window floor: Tarvelin's nine controls with their places, fonts,
// colours and texts, written as plain Qt with no model and no run-time layer.
// Its slider's change sets the two result labels and repaints the bar.

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "floor_application.h"
#include "qt_conversions.h"
#include "tarvelin_design.h"
#include "tarvelin_identity.h"
#include "twips.h"

namespace {

// Draws itself from value, a percentage from 0 to 100. Setting value repaints nothing, so the
// caller must follow it with update().
class Bar : public QFrame {
public:
    explicit Bar(QWidget* parent) : QFrame(parent)
    {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
    int value = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The frame goes first; the fills then keep to contentsRect() and leave its sunken edge
        // visible.
        QFrame::paintEvent(event);
        QPainter painter(this);
        const QRect inside = contentsRect();
        // Whole pixels, rounded down: 285 pixels inside at value 25 give 7125 / 100 = 71.
        const int split = inside.width() * value / 100;
        // Moving the right edge by split - width leaves a box split pixels wide, and the next box
        // starts where it ends. At 0 or 100 one of the two is empty.
        painter.fillRect(inside.adjusted(0, 0, split - inside.width(), 0), QColor(210, 30, 30));
        painter.fillRect(inside.adjusted(split, 0, 0, 0), QColor(100, 130, 230));
    }
};

// Builds its controls in one pass over TarvelinDesign, then joins the slider to the labels and the
// bar. The controls are children of the window, which deletes them.
class PlainWindow : public QWidget {
public:
    PlainWindow()
    {
        const WindowDesign& design = TarvelinDesign;
        setFont(QFont(fromUtf8(design.font.family), design.font.points));
        setWindowTitle(fromUtf8(kWebSiteAddress) + QStringLiteral("  ") + fromUtf8(design.caption));
        setFixedSize(pixelsFromTwips(design.clientWidth), pixelsFromTwips(design.clientHeight));
        QList<QLabel*> results;
        for (const ControlDesign& control : design.controls) {
            QWidget* widget = nullptr;
            switch (control.kind) {
            case ControlKind::Label: {
                auto* label = new QLabel(fromUtf8(control.text), this);
                label->setWordWrap(true);
                label->setAlignment(
                    Qt::AlignTop | (control.alignment == TextAlignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
                QPalette palette = label->palette();
                // The design must give each label a back colour, as it is dereferenced unchecked.
                palette.setColor(QPalette::Window, toQColor(*control.backColour));
                label->setPalette(palette);
                // Without this a child label would not paint its palette's Window colour.
                label->setAutoFillBackground(true);
                // Picks out the labels that show results; their order in the design decides which
                // is results[0] and which results[1].
                if (control.name == "Label1" && control.index > 0)
                    results.append(label);
                widget = label;
                break;
            }
            case ControlKind::TextBox: {
                auto* box = new QPlainTextEdit(fromUtf8(control.text), this);
                box->setReadOnly(true);
                box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                widget = box;
                break;
            }
            case ControlKind::HScrollBar:
                slider_ = new QScrollBar(Qt::Horizontal, this);
                // Nothing is connected yet, so a value moved by the new range sets no text.
                slider_->setRange(control.minimum, control.maximum);
                slider_->setPageStep(1);
                // A scroll bar's keys are inverted by default: Right would subtract.
                slider_->setInvertedControls(false);
                // A scroll bar takes no focus by default, neither by Tab nor by click.
                slider_->setFocusPolicy(Qt::StrongFocus);
                widget = slider_;
                break;
            case ControlKind::PictureBox:
                bar_ = new Bar(this);
                widget = bar_;
                break;
            }
            widget->setGeometry(pixelsFromTwips(QRect(control.left, control.top, control.width, control.height)));
            // An explicit false keeps a control hidden when the window is shown later.
            widget->setVisible(control.visible);
            // Labels go beneath their siblings, so one that overlaps another control does not
            // cover it.
            if (control.kind == ControlKind::Label)
                widget->lower();
        }
        slider_->setFocus();
        // The list is copied because the constructor's local is gone when the slider moves. The
        // value is used directly as the percentage: 95 gives the ratio 5:95.
        connect(slider_, &QScrollBar::valueChanged, this, [this, results](int value) {
            results[0]->setText(QStringLiteral("Октаново число: %1").arg(value));
            results[1]->setText(QStringLiteral("нормален хептан : изо-октан = %1:%2").arg(100 - value).arg(value));
            bar_->value = value;
            bar_->update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), toQColor(TarvelinDesign.backColour)); }

private:
    QScrollBar* slider_ = nullptr;
    Bar* bar_ = nullptr;
};

} // namespace

int main()
{
    return runFloorWindow<PlainWindow>();
}
