#include "tarvelin_project.h"

#include "tarvelin_identity.h"

#include "tarvelin.xpm"

const ProjectDescriptor TarvelinProject{
    .name = "Tarvelin",
    .title = kWebSiteAddress,
    .version = kVersionText,
    .organisationDomain = kWebSiteAddress,
    .desktopFileName = kApplicationId,
    .iconXpm = tarvelin_icon,
    .localeName = "en_US",
};
