/*
 * Gives the program's entry points one shared descriptor, defined elsewhere.
 */
#pragma once

#include "project_descriptor.h"

extern const ProjectDescriptor TarvelinProject;
