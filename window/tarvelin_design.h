/*
 * Shares the one constant design table with the code that builds the window.
 */
#pragma once

#include "form_design.h"

extern const WindowDesign TarvelinDesign;
