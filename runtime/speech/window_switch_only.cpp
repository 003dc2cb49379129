#include "platform_switch.h"

void ShowPlatformSwitch(QAction& /*switchAction*/)
{
}
