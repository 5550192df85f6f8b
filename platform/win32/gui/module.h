#pragma once

#include <string>

#include "platform/dialog/handles.h"
#include "platform/dialog/module_resources.h"

namespace quillet {

// The icon group with this number from the program's own resources, at the size of a big
// (title bar, Alt+Tab) icon; nullptr when there is none. The system frees it with the program.
HICON LoadIcon(int id);
// The same group's small image, for an icon that LoadIcon returned; nullptr otherwise.
HICON LoadSmallIconFor(HICON bigIcon);

// The string with this number in the ANSI code page, as a control holds it; empty when there
// is none.
std::string LoadString(int id);

}  // namespace quillet
