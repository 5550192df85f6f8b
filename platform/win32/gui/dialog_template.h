#pragma once

#include <cstdint>
#include <vector>

#include "platform/dialog/resource_format.h"

namespace quillet::win32 {

// A template of res/ as the in-memory DLGTEMPLATEEX that DialogBoxIndirectParamA and
// CreateDialogIndirectParamA take: the dialog manager then lays it out itself, in dialog units
// of the template's font, with the template's order as tab order and its default button.
// Texts become UTF-16; a picture control names its icon or bitmap resource by number.
// The vector's storage is DWORD-aligned, as the dialog manager requires.
std::vector<std::uint32_t> BuildDialogTemplateEx(const DialogTemplate& dialog);

}  // namespace quillet::win32
