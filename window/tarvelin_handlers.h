#pragma once

class TarvelinControls;

// The window's two event handlers. Both raise RunTimeError and leave the
// steps done before a failure in place.

// Load: fixes the slider's range and shows the all-heptane bar.
void Form_Load(TarvelinControls& form);

// Slider change: redraws the bar, then writes Label1(1), then Label1(2).
void HScroll1_Change(TarvelinControls& form);
