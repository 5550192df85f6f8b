#pragma once

// The windows a person answers, as requests to replaceable services on the application
// object: message boxes, pickers and the help engine. The requests carry no toolkit type, so
// one set of test fakes serves every backend.

#include <optional>
#include <string>

#include "platform/dialog/handles.h"
#include "platform/dialog/win_constants.h"

namespace quillet {

// Everything a message box shows: its owner (disabled while it is up), caption, text (UTF-8;
// "\n" breaks the line) and type (MB_* buttons and icon).
struct MessageBoxRequest {
    HWND owner = nullptr;
    std::string caption;
    std::string text;
    unsigned type = 0;
};

// Shows message boxes and returns the button pressed (IDOK, IDCANCEL).
class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    virtual int Present(const MessageBoxRequest& request) = 0;
};

// The type with the icon that a box naming none gets: the exclamation mark for OK, OK and
// Cancel, Yes, No and Cancel, and Yes and No; the other types stay without an icon.
unsigned WithDefaultIcon(unsigned type);

// One picker to show: an existing or new file, or a folder. Texts are UTF-8.
struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    HWND owner = nullptr;
    std::string title;   // empty: the picker's own title
    std::string filter;  // pairs of label and patterns, each followed by '|'; empty: every file
    unsigned flags = 0;
};

// Shows pickers and returns the chosen path as the file system's own bytes, or nothing when
// the user did not confirm one.
class FilePickerService {
public:
    virtual ~FilePickerService() = default;
    virtual std::optional<std::string> Pick(const FileDialogRequest& request) = 0;
};

// The help engine: shows the help file at the section for a context number.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // False when the viewer could not be started.
    virtual bool ShowHelp(const std::string& helpFilePath, unsigned context) = 0;
};

}  // namespace quillet
