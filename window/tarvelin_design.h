#pragma once

#include <string_view>

#include "form_design.h"

// The address that opens the window's caption and names the publisher.
inline constexpr std::string_view kWebSiteAddress = "www.tarvelin.example";

extern const WindowDesign TarvelinDesign;
