#include "ui/dialog_prompter.h"

#include "gui/file_dialog.h"
#include "gui/win_app.h"
#include "ui/strings.h"

namespace quillet {

std::optional<std::string> DialogPrompter::PromptSavePath() {
    CFileDialog dialog(false, nullptr, nullptr, OFN_HIDEREADONLY, strings::kScriptFilter);
    dialog.m_title = std::string(strings::kSaveTitle);
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.GetPathName();
}

int DialogPrompter::ShowMessageBox(std::string_view text, unsigned type) {
    return AfxMessageBox(text, type);
}

}  // namespace quillet
