#pragma once

// What the run-time does besides on Qt's Wayland platform; elsewhere these
// do nothing.

// To be called after the application object is made and before the first
// window. Qt 6.4 loads a GL driver (tens of MiB, for windows that draw
// without GL) merely to learn whether it may draw window frames itself;
// where the compositor offers to draw them, it is told it need not.
void LeaveWindowFramesToCompositor();

// Ends the process with the code once its windows are gone, leaving the
// compositor's connection to the kernel to close: Qt's own teardown of it
// can wait forever on its event thread. Elsewhere returns the code.
int EndRun(int code);
