#pragma once

struct ProjectDescriptor;

// Shows the window until it is closed, then ends the process with its exit
// code: 0 after a close, non-zero after a reported run-time error.
[[noreturn]] void RunProject(const ProjectDescriptor& project);
