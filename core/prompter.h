#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/message_box_types.h"

namespace quillet {

// What a generation run asks of the person (or the script) that started it.
class Prompter {
public:
    virtual ~Prompter() = default;
    // The save dialog: the chosen output path, or nothing when it was not confirmed.
    virtual std::optional<std::string> PromptSavePath() = 0;
    // A message box with `text` (UTF-8; "\n" breaks the line) and `type` (MB_*); returns the
    // button pressed (IDOK, IDCANCEL).
    virtual int ShowMessageBox(std::string_view text, unsigned type) = 0;
};

}  // namespace quillet
