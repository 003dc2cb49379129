#include "screen_reader.h"

void AskWhetherScreenReaderRuns(QObject* /*context*/, std::function<void(bool)> answer)
{
    answer(false);
}
