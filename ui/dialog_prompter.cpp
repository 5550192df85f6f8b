#include "ui/dialog_prompter.h"

#include "platform/dialog/file_dialog.h"
#include "platform/dialog/win_app.h"
#include "texts/texts.h"

namespace quillet {

std::optional<std::string> DialogPrompter::PromptSavePath() {
    // The filter is a literal of the form's table, so its text ends in a NUL.
    CFileDialog dialog(false, nullptr, nullptr, OFN_HIDEREADONLY,
                       Text(TextId::kScriptFilter).data());
    dialog.m_title = std::string(Text(TextId::kSaveTitle));
    if (dialog.DoModal() != IDOK) {
        return std::nullopt;
    }
    return dialog.GetPathName();
}

int DialogPrompter::ShowMessageBox(std::string_view text, unsigned type) {
    return AfxMessageBox(text, type);
}

}  // namespace quillet
