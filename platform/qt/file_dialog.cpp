/*
 * Builds and runs Qt's own file dialog for open, save and folder requests. BuildFileDialog turns
 * the request's kind and OFN flags into QFileDialog modes and options. It parses the filter text
 * into labels with their own patterns and ties the label choice to the dialog's internal
 * file-system model. Pick runs the dialog modally and passes the first selected path through
 * PickedPath into the file system's byte encoding. A cancelled dialog or an empty selection gives
 * nullopt.
 */
#include "platform/qt/file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QStringList>
#include <utility>

#include "platform/dialog/win_constants.h"
#include "platform/qt/dialog.h"
#include "platform/qt/win_app.h"

namespace quillet {
namespace {

// One filter entry; its patterns are looked up later by the label's exact text.
struct NameFilter {
    QString label;
    QStringList patterns;
};

// Each label shown as it is, its patterns separated by ';'. "*.*" means every file, also one
// whose name has no '.', as it always has on the dialogs' home platform.
std::vector<NameFilter> NameFilters(std::string_view filter) {
    std::vector<NameFilter> filters;
    for (const FileFilterEntry& entry : ParseFileFilter(filter)) {
        QStringList patterns;
        for (const QString& pattern :
             QString::fromStdString(entry.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Pieces are trimmed and "*.*" becomes "*": "*.txt; *.*" gives "*.txt" and "*".
            patterns << (pattern.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*")
                                                                    : pattern.trimmed());
        }
        filters.push_back({QString::fromStdString(entry.label), patterns});
    }
    return filters;
}

}  // namespace

std::unique_ptr<QFileDialog> BuildFileDialog(const FileDialogRequest& request) {
    auto dialog = std::make_unique<QFileDialog>(request.owner);
    // The file-system model looked up below exists only in Qt's widget-based dialog, not in a
    // native one.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (!request.title.empty()) {
        dialog->setWindowTitle(QString::fromStdString(request.title));
    }
    switch (request.kind) {
        case FileDialogRequest::Kind::Open:
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            // Without OFN_FILEMUSTEXIST, any typed name is accepted, existing or not.
            dialog->setFileMode((request.flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                         : QFileDialog::AnyFile);
            break;
        case FileDialogRequest::Kind::Save:
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            // The caller asks about an existing file itself.
            dialog->setOption(QFileDialog::DontConfirmOverwrite,
                              (request.flags & OFN_OVERWRITEPROMPT) == 0);
            break;
        case FileDialogRequest::Kind::Folder:
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::Directory);
            dialog->setOption(QFileDialog::ShowDirsOnly, true);
            // No folder is preselected: the picker starts where the user's desktop is.
            dialog->setDirectory(QDir::homePath());
            // Folders return early, so no suffix or name filters are set for them.
            return dialog;
    }
    // An empty default suffix means a typed name comes back without an extension appended.
    dialog->setDefaultSuffix(QString());

    const std::vector<NameFilter> filters = NameFilters(request.filter);
    if (filters.empty()) {
        // With no filters the dialog keeps showing every file.
        return dialog;
    }
    QStringList labels;
    for (const NameFilter& filter : filters) {
        labels << filter.label;
    }
    dialog->setNameFilters(labels);
    // The dialog reads the patterns out of the label's parentheses, where "*.*" would hide
    // every name without a '.'; the patterns the filter text gives replace them.
    auto* model = dialog->findChild<QFileSystemModel*>();
    if (model != nullptr) {
        // The lambda holds its own copy of the filters, as the local vector ends with this
        // function. The first entry with a matching label wins; an unknown label leaves the
        // model's patterns unchanged.
        const auto apply = [model, filters](const QString& label) {
            for (const NameFilter& filter : filters) {
                if (filter.label == label) {
                    model->setNameFilters(filter.patterns);
                    return;
                }
            }
        };
        QObject::connect(dialog.get(), &QFileDialog::filterSelected, dialog.get(), apply);
        // filterSelected fires only when the user picks a label, so the first label, which
        // setNameFilters selects, is applied here by hand.
        apply(labels.front());
    }
    return dialog;
}

std::string PickedPath(const QString& path, FileDialogRequest::Kind kind) {
    // cleanPath drops a trailing '/': "/home/u/docs/" becomes "/home/u/docs", while "/" stays "/".
    const QString chosen = kind == FileDialogRequest::Kind::Folder ? QDir::cleanPath(path) : path;
    const QByteArray bytes = QFile::encodeName(chosen);
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

std::optional<std::string> QtFilePickerService::Pick(const FileDialogRequest& request) {
    const std::unique_ptr<QFileDialog> dialog = BuildFileDialog(request);
    if (dialog->exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog->selectedFiles();
    // An accepted dialog with no path, or an empty one, counts as cancelled.
    if (files.isEmpty() || files.front().isEmpty()) {
        return std::nullopt;
    }
    return PickedPath(files.front(), request.kind);
}

}  // namespace quillet
