#pragma once

#include <string_view>

// What a program tells the run-time about itself. The run-time builds the one
// window from its design table; nothing of the program runs before it loads.
struct ProjectDescriptor {
    std::string_view name;          // the application's name for the desktop
    std::string_view title;         // heads the run-time's error reports
    std::string_view version;       // as the desktop shows it
    std::string_view organisationDomain;
    std::string_view desktopFileName;
    const char* const* iconXpm = nullptr; // the window's icon, as XPM data
    std::string_view localeName;    // number and text routines follow this locale
};
