#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPoint;
class QString;
class QWidget;

// What a run does that differs between the platforms: Linux, Windows and a
// browser's page (Qt for WebAssembly), where the page stands in for the
// desktop. One platform's room is built, linux/, windows/ or web/, and it
// defines all of this; what the two desktops do alike is in desktop/.

// One step of a run's start.
using RunStep = std::function<void()>;

// A run's platform steps, from before the application object to after the
// event loop.
class PlatformRun {
public:
    // Before the application object: the desktop keeps the toolkit from
    // leaving anything of its own behind where the session lacks what it
    // looks for; in a page the window is drawn at any factor the page's
    // viewport asks for, down to a quarter.
    PlatformRun();
    ~PlatformRun();
    PlatformRun(const PlatformRun&) = delete;
    PlatformRun& operator=(const PlatformRun&) = delete;

    // After the application object: removes the runtime folder the toolkit
    // made for want of the session's; true if it did.
    bool removeMadeRuntimeFolder() const;

    // Before the first window. On the desktop, window frames are left to a
    // Wayland compositor that offers to draw them. In a page, the fonts the
    // program brings are registered, standing in for the desktop fonts they
    // match in metrics, as fontconfig has them on Linux: a page has only the
    // fonts it is given.
    void prepareFirstWindow();

    // The program's icon for its windows. A page has its own icons, the
    // manifest's, and a window that fills its box has no title bar to show
    // one in: there the icon is left unset, so Qt does not encode it into a
    // PNG while the program starts.
    void setWindowIcon(const QImage& icon);

    // Shows the window: at once on the desktop, where the run then ends when
    // another program destroys its native window. In a page, the page's box
    // for it first takes the window's size times the largest factor at which
    // it fits the viewport (or the address's scale=N), which Qt learns a
    // moment later, and the page's title its caption; the window, which
    // fills the box, shows once Qt has the size (sooner, Qt would fit it to
    // nothing). Box and factor follow the viewport when it changes, as when
    // a phone is turned. Its controls then reach the browser's accessibility
    // tree, which Qt builds only when a hidden button of its own is pressed.
    void show(QWidget& window);

    // Runs the start's steps in turn, then the event loop: the exit code. On
    // the desktop the steps run at once; on Wayland the process ends with
    // the loop, leaving the compositor's connection to the kernel to close:
    // Qt's own teardown of it can wait forever on its event thread. In a
    // page each step is a task of the browser's own, so that the page
    // answers between them, and the loop is the browser's: exec() hands the
    // stack back to it and never returns.
    int exec(const std::vector<RunStep>& steps);

private:
    struct Platform;
    std::unique_ptr<Platform> platform_;
};

// CSS pixels to one of the window's pixels: a desktop's logical pixel is
// one (a 96th of an inch as the desktop scales it); a page draws the window
// at the factor that fits it.
double CssPixelsPerPixel();

// Writes the text into the page's live region, which screen readers say;
// false where there is none.
bool AnnounceInPage(const QString& text);

// Ends the program with the code. On the desktop the event loop ends and
// exec() returns it; a page's loop is the browser's, so there the program
// ends at once and the page learns the code.
void EndEventLoop(int code);

// Whether PlatformRun::exec returns; where it does not, what the run uses
// must outlive the caller's stack.
bool EventLoopReturns();

// Whether the window system itself opens a window's context menu on
// Shift+F10, as Windows does.
bool SystemOpensContextMenuOnShiftF10();

// Where assistive technology counts an accessible's rectangle, and a point
// it asks about, in the screen's own pixels, the window's top-left in them;
// none where it takes Qt's logical pixels. The Linux accessibility bus
// counts the screen's, and Qt's bridge to it passes Qt's logical ones on
// unscaled; Windows' bridge and the page's readers scale them themselves.
std::optional<QPoint> AccessibleScreenOrigin(const QWidget& window);
