#pragma once

#include <QFileDialog>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "platform/dialog/file_dialog.h"
#include "platform/dialog/services.h"

namespace quillet {

// Qt's own file dialog (not the desktop's), the same on every desktop and drivable by keys.
class QtFilePickerService final : public FilePickerService {
public:
    std::optional<std::string> Pick(const FileDialogRequest& request) override;
};

// The dialog that Pick shows, configured but not shown.
std::unique_ptr<QFileDialog> BuildFileDialog(const FileDialogRequest& request);

// The chosen path as Pick returns it: a folder without a trailing '/' (the root excepted).
std::string PickedPath(const QString& path, FileDialogRequest::Kind kind);

}  // namespace quillet
