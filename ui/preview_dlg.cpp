#include "ui/preview_dlg.h"

#include <string>

#include "platform/dialog/module.h"
#include "texts/texts.h"

namespace quillet {
namespace {

std::string FormText(TextId id) {
    return ToProgramText(Text(id));
}

// What the lower box says: the warning the run would stop on, its path and the system's reason,
// else every finding of the checks a line, else that they found nothing.
std::string ChecksText(const Preview& preview) {
    if (preview.cancelled) {
        if (!preview.refusal) {
            return FormText(TextId::kCancelled);
        }
        std::string text = FormText(preview.refusal->warning);
        if (!preview.refusal->path.empty()) {
            text.append("\r\n").append(preview.refusal->path);
        }
        if (!preview.refusal->reason.empty()) {
            text.append("\r\n").append(ToProgramText(preview.refusal->reason));
        }
        return text;
    }
    if (preview.findings.empty()) {
        return FormText(TextId::kPreviewNoFindings);
    }
    std::string text;
    for (const Finding& finding : preview.findings) {
        text.append(text.empty() ? "" : "\r\n").append(DescribeFinding(finding, ToProgramText));
    }
    return text;
}

}  // namespace

CPreviewDlg::CPreviewDlg(const Preview& preview) : CDialog(IDD), m_preview(preview) {}

bool CPreviewDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_PREVIEW_SUMMARY, m_preview.cancelled ? FormText(TextId::kPreviewRefused)
                                                            : FormText(TextId::kPreviewCount) +
                                                                  std::to_string(m_preview.count));
    // Filled in one go from one buffer, however many entries it holds.
    SetDlgItemRows(IDC_PREVIEW_LIST, m_preview.paths);
    SetDlgItemText(IDC_PREVIEW_CHECKS, ChecksText(m_preview));
    return true;
}

}  // namespace quillet
