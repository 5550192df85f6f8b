#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gui/dialog.h"
#include "platform/dialog/handles.h"
#include "res/resource.h"
#include "ui/run_options.h"

namespace quillet {

// The program's window: the four settings of a generation run in four edits, two "..."
// pickers for the paths, and the run on the default button. Stays open after every run.
class CGeneratorDlg : public CDialog {
public:
    static constexpr int IDD = IDD_MAIN_DIALOG;

    explicit CGeneratorDlg(CDialog* pParent = nullptr);

    bool OnCommand(int nID) override;
    // The About entry opens the About box, the Options and Preview entries their dialogs;
    // every other command gets the default processing.
    void OnSysCommand(unsigned nID, std::intptr_t lParam) override;
    // Takes options for the runs to come, and shows them in the caption while any is set.
    void SetOptions(const RunOptions& options);
    // One folder sets the target folder, one file the base script, as the pickers would.
    void OnDropFiles(const std::vector<DroppedItem>& items) override;

    std::string m_strBaseScript;
    std::string m_strTargetFolder;
    std::string m_strHeader;
    std::string m_strFooter;
    HICON m_hAppIcon;
    // Set in the Options dialog; none at first.
    RunOptions m_options;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void OnBrowseTargetFolder();
    void OnBrowseBaseScript();
    void OnOptions();
    void OnPreview();

    // The settings and the environment of a run with the window's options.
    [[nodiscard]] RunEnvironment Environment(Prompter& prompter) const;

private:
    std::string m_strCaption;
    static const std::array<CommandEntry<CGeneratorDlg>, 2> kMessageMap;
};

}  // namespace quillet
