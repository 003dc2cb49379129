#include "tarvelin_project.h"

#include "tarvelin_design.h"

const ProjectDescriptor TarvelinProject{
    .name = "Tarvelin",
    .title = kWebSiteAddress,
    .version = "1.00",
    .organisationDomain = kWebSiteAddress,
    .localeName = "en_US",
};
