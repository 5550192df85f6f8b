#include "ui/generator_dlg.h"

#include <optional>

#include "core/default_texts.h"
#include "core/generation.h"
#include "platform/dialog/file_dialog.h"
#include "platform/dialog/module.h"
#include "platform/dialog/win_app.h"
#include "texts/texts.h"
#include "ui/about_box.h"
#include "ui/dialog_prompter.h"

namespace quillet {
const std::array<CommandEntry<CGeneratorDlg>, 2> CGeneratorDlg::kMessageMap{{
    {IDC_BROWSE_TARGET_FOLDER, &CGeneratorDlg::OnBrowseTargetFolder},
    {IDC_BROWSE_BASE_SCRIPT, &CGeneratorDlg::OnBrowseBaseScript},
}};

CGeneratorDlg::CGeneratorDlg(CDialog* pParent)
    : CDialog(IDD, pParent), m_hAppIcon(LoadIcon(IDI_APP_ICON)) {}

bool CGeneratorDlg::OnCommand(int nID) {
    return DispatchCommand<CGeneratorDlg>(*this, kMessageMap, nID) || CDialog::OnCommand(nID);
}

void CGeneratorDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_BASE_SCRIPT, m_strBaseScript);
    DDX_Text(pDX, IDC_TARGET_FOLDER, m_strTargetFolder);
    DDX_Text(pDX, IDC_HEADER, m_strHeader);
    DDX_Text(pDX, IDC_FOOTER, m_strFooter);
}

bool CGeneratorDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // The About entry at the end of the system menu, after a separator; neither without its
    // text.
    if (CMenu* pSysMenu = GetSystemMenu(false); pSysMenu != nullptr) {
        const std::string strAboutMenu = LoadString(IDS_ABOUT_MENU);
        if (!strAboutMenu.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUT_BOX, strAboutMenu);
        }
    }

    // The same icon serves as the big and the small one; the desktop picks the size it needs.
    SetIcon(m_hAppIcon, true);
    SetIcon(m_hAppIcon, false);
    m_strHeader = std::string(kDefaultHeader);
    m_strFooter = std::string(kDefaultFooter);
    UpdateData(false);
    return true;
}

void CGeneratorDlg::OnSysCommand(unsigned nID, std::intptr_t lParam) {
    // The platform keeps the four low bits of a system command for itself.
    if ((nID & 0xFFF0U) == IDM_ABOUT_BOX) {
        CAboutBox dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CGeneratorDlg::OnOK() {
    UpdateData(true);
    const GenerationSettings settings{m_strBaseScript, m_strTargetFolder, m_strHeader, m_strFooter};
    DialogPrompter prompter;
    CWinAppBase* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    const RunEnvironment environment{prompter, app->GetFileSystem(), app->m_codePage,
                                     app->m_memoryLimit ? app->m_memoryLimit() : 0};
    GenerateScript(settings, environment);
    // The dialog stays open: the user may run again at once.
}

void CGeneratorDlg::OnBrowseTargetFolder() {
    const std::optional<std::string> folder =
        BrowseForFolder(this, Text(TextId::kTargetFolderTitle), BIF_RETURNONLYFSDIRS);
    if (folder) {
        SetPathText(GetDlgItem(IDC_TARGET_FOLDER), *folder);
    }
}

void CGeneratorDlg::OnBrowseBaseScript() {
    CFileDialog dialog(true, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       Text(TextId::kScriptFilter).data());
    if (dialog.DoModal() == IDOK) {
        SetPathText(GetDlgItem(IDC_BASE_SCRIPT), dialog.GetPathName());
    }
}

}  // namespace quillet
