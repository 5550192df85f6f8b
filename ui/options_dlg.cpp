/*
 * Copies the run options into the dialog's fields, moves them to and from the two edits and the
 * check box through DoDataExchange, and on OK parses both pattern lists in the code page given at
 * construction before ending. Options() then turns the fields back into RunOptions for the caller.
 */
#include "ui/options_dlg.h"

#include "core/name_pattern.h"
#include "platform/dialog/module.h"
#include "platform/dialog/win_app.h"
#include "texts/texts.h"

namespace quillet {

COptionsDlg::COptionsDlg(const RunOptions& options, CodePage codePage)
    : CDialog(IDD),
      m_strIncludes(options.m_strIncludes),
      m_strExcludes(options.m_strExcludes),
      m_bSubFolders(options.m_bSubFolders ? 1 : 0),
      m_codePage(codePage) {}

RunOptions COptionsDlg::Options() const {
    return {m_strIncludes, m_strExcludes, m_bSubFolders != 0};
}

void COptionsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_INCLUDE, m_strIncludes);
    DDX_Text(pDX, IDC_EXCLUDE, m_strExcludes);
    DDX_Check(pDX, IDC_SUB_FOLDERS, m_bSubFolders);
}

void COptionsDlg::OnOK() {
    UpdateData(true);
    for (const std::string* field : {&m_strIncludes, &m_strExcludes}) {
        // The includes are checked first, so when both lists hold a refused pattern, only the
        // include's is named.
        if (const PatternList list = ParsePatternList(*field, m_codePage); list.refused) {
            // The dialog stays open on the pattern to mend.
            AfxMessageBox(std::string(Text(TextId::kBadPattern)) + "\"" +
                              FromProgramText(*list.refused) + "\"",
                          MB_OK);
            return;
        }
    }
    EndDialog(IDOK);
}

}  // namespace quillet
