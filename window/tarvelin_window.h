#pragma once

// Tarvelin's window, and a map for a first reader (docs/tour.md walks it):
//
//   model/               the octane reading, the bar's geometry and painting;
//                        no Qt
//   runtime/             the forms run-time over Qt Widgets; it knows nothing
//                        of Tarvelin. Its rooms, from the top down:
//     (itself)           the window built from a design table, and the run
//     messages/          what the user is told: no display, start-up
//                        messages, the run-time error's report, the
//                        toolkit's Bulgarian texts
//     speech/            a voice of the program's own: its entries, keys
//                        and what it says; Voice, which each platform's
//                        room defines
//     controls/          the controls' widgets and the handlers' adapters
//     access/            what assistive technology meets, and the announcer
//     platforms/         what differs between Linux, Windows and a page, in
//                        platform.h and platform_speech.h; one room of
//                        linux/, windows/ and web/ is built
//     design/            the design table's and the descriptor's types, and
//                        twips and texts in Qt's terms
//     interfaces/        the control interfaces the handlers call, their
//                        statuses and the run-time's errors; no Qt
//   window/              Tarvelin's own: its design table, the controls its
//                        handlers work on, the two handlers, and this window,
//                        which binds HScroll1, Picture1 and Label1 by name and
//                        decides when a reading is said
//   app/                 the entry point, the project's descriptor, icon and
//                        resources
//
// Includes run one way: window/ uses runtime/ and model/; model/ uses
// runtime/interfaces/; each room of the run-time uses only rooms below it.

#include "form_window.h"
#include "qt_controls.h"
#include "tarvelin_controls.h"

class Announcer;
class FormScrollBar;
struct OctaneReading;
class PictureWidget;

// The one window, built from Tarvelin's design table. It runs Form_Load
// when asked and HScroll1_Change after every completed change of the slider.
class TarvelinWindow final : public FormWindow, public TarvelinControls {
    Q_OBJECT

public:
    explicit TarvelinWindow(QWidget* parent = nullptr);
    ~TarvelinWindow() override;

    void load() override;

    // The controls both handlers work on: the window's own unless a test
    // program puts a stand-in in between.
    void setHandlerControls(TarvelinControls& controls) { handlerControls_ = &controls; }

    ScrollBar& HScroll1() override { return hscroll1_; }
    PictureBox& Picture1() override { return picture1_; }
    LabelArray& Label1() override { return label1_; }

private:
    void change();
    void letGo();
    OctaneReading currentReading() const;
    void describePicture(const OctaneReading& reading);
    void announce(const OctaneReading& reading);
    void focusMoved(QWidget* old);

    FormScrollBar* slider_;
    PictureWidget* picture_;
    Announcer* announcer_;
    bool unannounced_ = false;  // a change made while the slider was held
    QString sliderDescription_; // the last reading said
    TarvelinControls* handlerControls_ = this;

    QtScrollBar hscroll1_;
    QtPictureBox picture1_;
    QtLabelArray label1_;
};
