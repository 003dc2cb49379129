#include "tarvelin_project.h"

#include "tarvelin_identity.h"

const ProjectDescriptor TarvelinProject{
    .name = "Tarvelin",
    .title = kWebSiteAddress,
    .version = kVersionText,
    .organisationDomain = kWebSiteAddress,
    .desktopFileName = kApplicationId,
    .iconResource = ":/icons/tarvelin.xpm",
    .localeName = "en_US",
};
