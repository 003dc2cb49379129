#pragma once

#include <functional>
#include <memory>

class FormWindow;
struct ProjectDescriptor;

// Builds the program's one window, once the toolkit has started. In a page
// that is after the caller of RunWindow has handed its stack back to the
// browser: a factory holds nothing of that stack by reference.
using WindowFactory = std::function<std::unique_ptr<FormWindow>()>;

// Shows the project's start window until it is closed, then ends the
// process with its exit code: 0 after a close, non-zero after a reported
// run-time error. The project is the program's own, lasting as long as the
// process.
[[noreturn]] void RunProject(const ProjectDescriptor& project);

// RunProject with another window and without the end: returns the exit
// code. Test programs run the window with stand-in controls so.
int RunWindow(const ProjectDescriptor& project, const WindowFactory& makeWindow);

// Draws the project's start window as it first appears into a PNG file
// instead of running it, at the scale the environment gives Qt: a page
// shows that picture while the program loads. 0, or 1 where the window
// does not load or the file is not written.
int WriteFirstFrame(const ProjectDescriptor& project, const char* path);
