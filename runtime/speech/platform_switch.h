#pragma once

class QAction;

// Where the platform has a switch for the voice outside the window (a
// page's own button), it shows SWITCHACTION's text and state and triggers
// it; elsewhere the window's entry is the only one.
void ShowPlatformSwitch(QAction& switchAction);
