/*
 * Passes the Tarvelin descriptor to RunProject; main holds no logic of its own.
 */
#include "run_project.h"
#include "tarvelin_project.h"

int main()
{
    RunProject(TarvelinProject);
}
