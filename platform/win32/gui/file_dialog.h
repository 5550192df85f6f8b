#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog/file_dialog.h"
#include "platform/dialog/services.h"

namespace quillet {

// The system's pickers: GetOpenFileNameA and GetSaveFileNameA in the Explorer style, and
// SHBrowseForFolderA in its classic form. Paths come back in the ANSI code page, the file
// system's bytes for the ...A calls.
class Win32FilePickerService final : public FilePickerService {
public:
    std::optional<std::string> Pick(const FileDialogRequest& request) override;
};

// A filter "label|patterns|...|" as the pickers take it: each '|' a NUL, the whole ending in
// two, in the ANSI code page. Empty for an empty filter.
std::string PickerFilter(std::string_view filter);

}  // namespace quillet
