#pragma once

#include <functional>

class QObject;

// Asks, without waiting, whether a screen reader is running; ANSWER is
// called once with the reply, while CONTEXT lives. Where the platform
// cannot tell, the answer is no.
void AskWhetherScreenReaderRuns(QObject* context, std::function<void(bool)> answer);
