#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class FormWindow;

// A square of pixels, 0xAARRGGBB, rows from the top.
struct IconPixels {
    int side = 0;
    const std::uint32_t* argb = nullptr;
};

// What a program tells the run-time about itself. The run-time starts the
// toolkit and runs the program's one window; nothing of the program runs
// before that window is built and loads.
struct ProjectDescriptor {
    std::string_view name;           // the application's name for the desktop
    std::string_view executableName; // the window's class name for the window manager
    std::string_view title;          // heads the run-time's error reports
    std::string_view version;        // as the desktop shows it
    std::string_view organisationDomain;
    std::string_view desktopFileName;
    IconPixels icon;                                        // the window's icon
    std::string_view localeName;                            // number and text routines follow this locale
    std::string_view textLanguage;                          // its texts' (ISO 639), which its voice speaks
    std::string_view noDisplayLine;                         // standard error's one line where no window can be shown
    std::unique_ptr<FormWindow> (*startWindow)() = nullptr; // builds the window to run
};
