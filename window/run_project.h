#pragma once

#include <functional>

class TarvelinWindow;
struct ProjectDescriptor;

// Shows the window until it is closed, then ends the process with its exit
// code: 0 after a close, non-zero after a reported run-time error.
[[noreturn]] void RunProject(const ProjectDescriptor& project);

// RunProject without the end: returns the exit code. prepare runs once the
// window is built and before it loads; test programs use it to reach the
// window's controls.
int RunWindow(const ProjectDescriptor& project, const std::function<void(TarvelinWindow&)>& prepare = {});
