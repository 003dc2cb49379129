#include <memory>

#include "run_project.h"
#include "tarvelin_project.h"
#include "tarvelin_window.h"

int main()
{
    RunProject(TarvelinProject, [] { return std::make_unique<TarvelinWindow>(); });
}
