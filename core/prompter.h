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
    // A warning that stops the run (`text`, UTF-8), with what it concerns: `path` (bytes as the
    // run has them; empty when the warning concerns no path) and the reason where there is one
    // (UTF-8; the system's, as FileSystem::FailureReason gives it). The window shows the text
    // alone, as it always has; a front end whose messages end up in a log adds the rest.
    virtual void ShowWarning(std::string_view text, std::string_view /*path*/,
                             std::string_view /*reason*/) {
        ShowMessageBox(text, MB_ICONEXCLAMATION);
    }
};

}  // namespace quillet
