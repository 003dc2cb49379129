#pragma once

#include <QFont>
#include <QWidget>

#include "qt_controls.h"
#include "tarvelin_controls.h"

class Announcer;
class FormScrollBar;
struct OctaneReading;
class PictureWidget;
struct ControlDesign;

// The one window, built from its design table. It delivers the load event
// when asked and the slider's change event after every completed change.
class TarvelinWindow : public QWidget, public TarvelinControls {
    Q_OBJECT

public:
    explicit TarvelinWindow(QWidget* parent = nullptr);
    ~TarvelinWindow() override;

    // The font every control of the window has.
    static QFont designFont();

    // Runs Form_Load; a RunTimeError from it propagates to the caller.
    void load();

    // The controls both handlers work on: the window's own unless a test
    // program puts a stand-in in between.
    void setHandlerControls(TarvelinControls& controls) { handlerControls_ = &controls; }

    ScrollBar& HScroll1() override { return hscroll1_; }
    PictureBox& Picture1() override { return picture1_; }
    LabelArray& Label1() override { return label1_; }

signals:
    // A change handler stopped with this error.
    void runTimeError(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* createControl(const ControlDesign& design);
    void change();
    void letGo();
    OctaneReading currentReading() const;
    void describePicture(const OctaneReading& reading);
    void announce(const OctaneReading& reading);
    void focusMoved(QWidget* old);

    FormScrollBar* slider_ = nullptr;
    PictureWidget* picture_ = nullptr;
    Announcer* announcer_ = nullptr;
    bool unannounced_ = false; // a change made while the slider was held
    QString sliderDescription_; // the last reading said
    TarvelinControls* handlerControls_ = this;

    QtScrollBar hscroll1_{nullptr};
    QtPictureBox picture1_{nullptr};
    QtLabelArray label1_;
};
