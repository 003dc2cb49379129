#pragma once

#include <string_view>

// Whether the toolkit started on something a user can see and it can paint
// on: not a platform that shows nothing, and a screen of at least 16 bits a
// pixel (Qt's raster painting has no engine for fewer).
bool ToolkitCanShowWindows();

// Where it cannot: ends the process with the line, on standard error, that
// says so, and exit code 1.
[[noreturn]] void ExitWithoutVisibleDisplay(std::string_view line);
