#pragma once

#include <string>

#include "core/code_page.h"
#include "gui/dialog.h"
#include "res/resource.h"
#include "ui/run_options.h"

namespace quillet {

// The Options dialog, from the main dialog's system menu: the names to include and to exclude
// and the sub-folders box. "OK" takes them only when every pattern can be used, and says which
// one cannot otherwise; Cancel and Escape leave the options as they were.
class COptionsDlg : public CDialog {
public:
    static constexpr int IDD = IDD_OPTIONS_DIALOG;

    COptionsDlg(const RunOptions& options, CodePage codePage);

    std::string m_strIncludes;
    std::string m_strExcludes;
    int m_bSubFolders = 0;

    // What the dialog holds, as the main dialog keeps it.
    [[nodiscard]] RunOptions Options() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CodePage m_codePage;
};

}  // namespace quillet
