#pragma once

class QString;
class QWidget;

// What the run-time does besides in a browser's page (Qt for WebAssembly),
// where the page stands in for the desktop; elsewhere these do nothing, or
// what the desktop does.

// Before the application object: in a page the window is drawn at any
// factor the page's viewport asks for, down to a quarter.
void PrepareScalingForPage();

// Before the first window: the fonts the program brings, registered, and
// standing in for the desktop fonts they match in metrics, as fontconfig
// has them on Linux. A page has only the fonts it is given.
void UseBundledFonts();

// Shows the window: at once on the desktop. In a page, the page's box for
// it first takes the window's size times the largest factor at which it
// fits the viewport (or the address's scale=N), which Qt learns a moment
// later, and the page's title its caption; the window, which fills the box,
// shows once Qt has the size (sooner, Qt would fit it to nothing). Box and
// factor follow the viewport when it changes, as when a phone is turned. Its controls then
// reach the browser's accessibility tree, which Qt builds only when a
// hidden button of its own is pressed.
void ShowWindow(QWidget& window);

// Writes the text into the page's live region, which screen readers say;
// false where there is none.
bool AnnounceInPage(const QString& text);

// Ends the program with the code. On the desktop the event loop ends and
// exec() returns it; a page's loop is the browser's, so there the program
// ends at once and the page learns the code.
void EndEventLoop(int code);
