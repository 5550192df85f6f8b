#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/dialog/resource_format.h"

namespace quillet {

// Binds the program's resources, as the linker would bind them into the executable. Must
// outlive every dialog; nullptr unbinds.
void SetModuleResources(const ModuleResources* resources);

// The language of the resources to find (a LANGID, LANG_JAPANESE_JAPAN until set): a resource
// that exists in several languages is found in this one, else in the first it has. The active
// form's language, set once at start-up.
void SetResourceLanguage(std::uint16_t language);

// The dialog template with this number, or nullptr.
const DialogTemplate* FindDialogTemplate(int id);

// The icon group or picture with this number, or nullptr.
const ImageResource* FindIconResource(int id);
const ImageResource* FindBitmapResource(int id);

// The string table's entry with this number (UTF-8), or nullptr.
const StringResource* FindStringResource(int id);

// The version block; nullptr when the program carries none.
const VersionResource* FindVersionResource();

// The help context of a dialog: the template's number above HID_BASE_RESOURCE.
unsigned HelpContextOf(int templateId);

// The help page's anchor for a context: "context-20066" for 0x20066.
std::string HelpAnchor(unsigned context);

}  // namespace quillet
