#include "tarvelin_project.h"

#include "tarvelin_icon_pixels.h"
#include "tarvelin_identity.h"

const ProjectDescriptor TarvelinProject{
    .name = "Tarvelin",
    .title = kWebSiteAddress,
    .version = kVersionText,
    .organisationDomain = kWebSiteAddress,
    .desktopFileName = kApplicationId,
    .icon = {kTarvelinIconSide, kTarvelinIconArgb},
    .localeName = "en_US",
};
