#pragma once

#include "form_design.h"
#include "tarvelin_identity.h"

extern const WindowDesign TarvelinDesign;
