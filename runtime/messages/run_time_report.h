#pragma once

class QString;
class QWidget;

inline constexpr int kRunTimeErrorExitCode = 1;

// Tells standard error, then the user, that a handler stopped with an error.
// The report waits in the event loop; once the user closes it, the loop and
// so the program end with kRunTimeErrorExitCode.
void ReportRunTimeError(const QString& title, const QString& message, QWidget* window = nullptr);
