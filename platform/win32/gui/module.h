#pragma once

// The Win32 backend's own part of the program's resources, beside what every backend supplies
// (platform/dialog/module.h). The system frees the icons LoadIcon makes with the program.

#include "platform/dialog/module.h"
#include "platform/dialog/module_resources.h"

namespace quillet {

// The small image of the group an icon came from, for an icon that LoadIcon returned; nullptr
// otherwise.
HICON LoadSmallIconFor(HICON bigIcon);

}  // namespace quillet
