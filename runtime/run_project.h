#pragma once

#include <functional>
#include <memory>

class FormWindow;
struct ProjectDescriptor;

// Builds the program's one window, once the toolkit has started.
using WindowFactory = std::function<std::unique_ptr<FormWindow>()>;

// Shows the window until it is closed, then ends the process with its exit
// code: 0 after a close, non-zero after a reported run-time error.
[[noreturn]] void RunProject(const ProjectDescriptor& project, const WindowFactory& makeWindow);

// RunProject without the end: returns the exit code.
int RunWindow(const ProjectDescriptor& project, const WindowFactory& makeWindow);
