// The real program with one control operation made to fail, for tests of how
// a run-time error reaches the user. Not installed.
//
//   faulty_tarvelin "PictureBox:clear" 2     the second call fails
//   faulty_tarvelin "PictureBox:clear" 2+    the second and every later one

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "faulty_controls.h"
#include "run_project.h"
#include "tarvelin_project.h"
#include "tarvelin_window.h"

int main(int argc, char** argv)
{
    const auto operation = argc == 3 ? controlOperationNamed(argv[1]) : std::nullopt;
    if (!operation) {
        std::fprintf(stderr, "usage: faulty_tarvelin INTERFACE:OPERATION OCCURRENCE[+]\n");
        return 2;
    }
    const int occurrence = std::atoi(argv[2]);
    const auto repeats = std::string_view(argv[2]).ends_with('+') ? FaultRepeats::FromThenOn : FaultRepeats::Once;
    // As long as the window, which a page builds once this has returned.
    static std::unique_ptr<FaultyControls> faulty;
    return RunWindow(TarvelinProject, [operation = *operation, occurrence, repeats] {
        auto window = std::make_unique<TarvelinWindow>();
        faulty = std::make_unique<FaultyControls>(*window, operation, occurrence, repeats);
        window->setHandlerControls(*faulty);
        return window;
    });
}
