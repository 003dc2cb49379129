#pragma once

// Whether the toolkit started on something a user can see and it can paint
// on: not a platform that shows nothing, and a screen of at least 16 bits a
// pixel (Qt's raster painting has no engine for fewer).
bool ToolkitCanShowWindows();
