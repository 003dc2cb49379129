#include "platform_speech.h"

#include <windows.h>

// Screen readers set the system's flag as they start and clear it as they end.
void AskWhetherScreenReaderRuns(QObject* /*context*/, std::function<void(bool)> answer)
{
    BOOL runs = FALSE;
    answer(SystemParametersInfoW(SPI_GETSCREENREADER, 0, &runs, 0) && runs);
}
