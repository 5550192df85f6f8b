#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog/file_dialog.h"
#include "platform/dialog/services.h"

namespace quillet {

// The system's pickers: GetOpenFileNameW and GetSaveFileNameW in the Explorer style, and
// SHBrowseForFolderW in its classic form. Paths come back in the ANSI code page, the file
// system's bytes for the ...A calls, or are refused where it cannot spell them.
class Win32FilePickerService final : public FilePickerService {
public:
    std::optional<std::string> Pick(const FileDialogRequest& request) override;
};

// The path a picker returned, in the ANSI code page; nothing, after the warning of the path it
// stands for (the base script's, the output's, the folder's), when the code page cannot spell
// it.
std::optional<std::string> PickedPath(std::wstring_view picked, FileDialogRequest::Kind kind);

// A filter "label|patterns|...|" as the pickers take it: each entry's label and patterns
// followed by a NUL, the whole ending in two, in UTF-16. Empty for a filter without entries.
std::wstring PickerFilter(std::string_view filter);

}  // namespace quillet
