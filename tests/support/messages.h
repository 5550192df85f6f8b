#pragma once

#include <string_view>

#include "texts/texts.h"

namespace quillet::messages {

// The texts of a generation run in the Japanese form, in which the suites run, exactly as users
// have always read them (texts/japanese.h). A run shows the active form's wording:
// Text(TextId::kGenerated).
inline constexpr std::string_view kOverwriteQuestion = texts::Japanese(TextId::kOverwriteQuestion);
inline constexpr std::string_view kOutputOpenFailed = texts::Japanese(TextId::kOutputOpenFailed);
inline constexpr std::string_view kBaseScriptOpenFailed =
    texts::Japanese(TextId::kBaseScriptOpenFailed);
inline constexpr std::string_view kTargetFolderOpenFailed =
    texts::Japanese(TextId::kTargetFolderOpenFailed);
inline constexpr std::string_view kControlCharacterName =
    texts::Japanese(TextId::kControlCharacterName);
// A name, or the folder's own path, that the system's code page cannot spell: the system would
// hand the run a look-alike (Muller for Müller, '\' for '¥', '?' for 한) instead.
inline constexpr std::string_view kUnspellableName = texts::Japanese(TextId::kUnspellableName);
inline constexpr std::string_view kGenerated = texts::Japanese(TextId::kGenerated);
inline constexpr std::string_view kCancelled = texts::Japanese(TextId::kCancelled);

}  // namespace quillet::messages
