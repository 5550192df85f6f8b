#pragma once

#include <string_view>

#include "texts/texts.h"

namespace quillet::strings {

// The pickers' texts in the Japanese form (texts/japanese.h); the window shows the active
// form's: Text(TextId::kScriptFilter).
// The one filter of the script pickers: every file.
inline constexpr const char* kScriptFilter = texts::Japanese(TextId::kScriptFilter).data();
inline constexpr std::string_view kSaveTitle = texts::Japanese(TextId::kSaveTitle);
inline constexpr std::string_view kTargetFolderTitle = texts::Japanese(TextId::kTargetFolderTitle);

}  // namespace quillet::strings
