/*
 * Fills in the constant that describes the program to the run functions: its names, texts, icon
 * pixels and the way to make its window.
 */
#include "tarvelin_project.h"

#include "tarvelin_icon_pixels.h"
#include "tarvelin_identity.h"
#include "tarvelin_window.h"

namespace {

// A widget cannot be built before the QApplication, so the descriptor carries this function
// instead of a window.
std::unique_ptr<FormWindow> makeWindow()
{
    return std::make_unique<TarvelinWindow>();
}

} // namespace

// Designated initialisers must stay in the order ProjectDescriptor declares its members.
const ProjectDescriptor TarvelinProject{
    .name = "Tarvelin",
    .executableName = "tarvelin",
    .title = kWebSiteAddress,
    .version = kVersionText,
    .organisationDomain = kWebSiteAddress,
    .desktopFileName = kApplicationId,
    .icon = {kTarvelinIconSide, kTarvelinIconArgb},
    .localeName = "en_US",
    .textLanguage = "bg",
    // The English meaning stands beside it for whoever searches for it.
    .noDisplayLine = "Tarvelin: прозорецът не може да се покаже: няма графичен екран, на който да се рисува "
                     "(cannot show the window: no usable display)",
    .startWindow = makeWindow,
};
