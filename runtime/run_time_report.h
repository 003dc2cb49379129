#pragma once

class QString;
class QWidget;

inline constexpr int kRunTimeErrorExitCode = 1;

// Tells the user and standard error that a handler stopped with an error.
void ReportRunTimeError(const QString& title, const QString& message, QWidget* window = nullptr);
