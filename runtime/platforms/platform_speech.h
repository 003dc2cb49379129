#pragma once

#include <functional>
#include <memory>

class QAction;
class QObject;
class QString;
class Voice;

// The speech a platform offers the run-time's voice, defined in each
// platform's room beside its Voice.

// Whether the platform has speech at all, asked without loading any of it.
bool PlatformHasSpeech();

// The platform's voice for LANGUAGE (an ISO 639 code), opening now; null
// where the platform has no speech.
std::unique_ptr<Voice> OpenPlatformVoice(const QString& language);

// Asks, without waiting, whether a screen reader is running; ANSWER is
// called once with the reply, while CONTEXT lives. Where the platform
// cannot tell, the answer is no.
void AskWhetherScreenReaderRuns(QObject* context, std::function<void(bool)> answer);

// Where the platform has a switch for the voice outside the window (a
// page's own button), it shows SWITCHACTION's text and state and triggers
// it; elsewhere the window's entry is the only one.
void ShowPlatformSwitch(QAction& switchAction);
