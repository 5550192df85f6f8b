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
#include "ui/options_dlg.h"
#include "ui/preview.h"
#include "ui/preview_dlg.h"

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

    // Options and Preview in a group of their own, then the About entry at the end of the
    // system menu, each group after a separator; none without its texts.
    if (CMenu* pSysMenu = GetSystemMenu(false); pSysMenu != nullptr) {
        const std::string strOptionsMenu = LoadString(IDS_OPTIONS_MENU);
        const std::string strPreviewMenu = LoadString(IDS_PREVIEW_MENU);
        if (!strOptionsMenu.empty() && !strPreviewMenu.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_OPTIONS, strOptionsMenu);
            pSysMenu->AppendMenu(MF_STRING, IDM_PREVIEW, strPreviewMenu);
        }
        const std::string strAboutMenu = LoadString(IDS_ABOUT_MENU);
        if (!strAboutMenu.empty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUT_BOX, strAboutMenu);
        }
    }

    // The same icon serves as the big and the small one; the desktop picks the size it needs.
    SetIcon(m_hAppIcon, true);
    SetIcon(m_hAppIcon, false);
    m_strCaption = GetCaption();
    DragAcceptFiles(true);
    m_strHeader = std::string(kDefaultHeader);
    m_strFooter = std::string(kDefaultFooter);
    UpdateData(false);
    return true;
}

void CGeneratorDlg::OnSysCommand(unsigned nID, std::intptr_t lParam) {
    // The platform keeps the four low bits of a system command for itself.
    switch (nID & 0xFFF0U) {
        case IDM_ABOUT_BOX: {
            CAboutBox dlgAbout;
            dlgAbout.DoModal();
            break;
        }
        case IDM_OPTIONS:
            OnOptions();
            break;
        case IDM_PREVIEW:
            OnPreview();
            break;
        default:
            CDialog::OnSysCommand(nID, lParam);
            break;
    }
}

namespace {

// How the program's texts are walked; single bytes before an application object exists.
CodePage ProgramCodePage() {
    const CWinAppBase* app = AfxGetApp();
    return app != nullptr ? app->m_codePage : CodePage::None;
}

}  // namespace

void CGeneratorDlg::OnOptions() {
    COptionsDlg dlgOptions(m_options, ProgramCodePage());
    if (dlgOptions.DoModal() == IDOK) {
        SetOptions(dlgOptions.Options());
    }
}

void CGeneratorDlg::SetOptions(const RunOptions& options) {
    m_options = options;
    const std::string described = m_options.Describe(ProgramCodePage());
    SetCaption(described.empty() ? m_strCaption : m_strCaption + " - " + described);
}

void CGeneratorDlg::OnPreview() {
    CWinAppBase* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    // The fields as they stand, without touching the members: the preview is a look, not a
    // run.
    const GenerationSettings settings{GetDlgItemText(IDC_BASE_SCRIPT),
                                      GetDlgItemText(IDC_TARGET_FOLDER), GetDlgItemText(IDC_HEADER),
                                      GetDlgItemText(IDC_FOOTER)};
    DialogPrompter prompter;
    const Preview preview =
        PreviewRun(settings, Environment(prompter), ToProgramText(Text(TextId::kCheckHeaderName)),
                   ToProgramText(Text(TextId::kCheckFooterName)));
    CPreviewDlg dlgPreview(preview);
    dlgPreview.DoModal();
}

RunEnvironment CGeneratorDlg::Environment(Prompter& prompter) const {
    CWinAppBase* app = AfxGetApp();
    RunEnvironment environment{prompter, app->GetFileSystem(), app->m_codePage,
                               app->m_memoryLimit ? app->m_memoryLimit() : 0};
    // Without options, the run is the one the window has always made.
    if (m_options.Any()) {
        m_options.ApplyTo(environment, app->m_codePage);
    }
    return environment;
}

void CGeneratorDlg::OnDropFiles(const std::vector<DroppedItem>& items) {
    if (items.size() != 1) {
        AfxMessageBox(Text(TextId::kDropOneItem), MB_OK);
        return;
    }
    const DroppedItem& item = items.front();
    SetPathText(GetDlgItem(item.folder ? IDC_TARGET_FOLDER : IDC_BASE_SCRIPT), item.path);
}

void CGeneratorDlg::OnOK() {
    UpdateData(true);
    const GenerationSettings settings{m_strBaseScript, m_strTargetFolder, m_strHeader, m_strFooter};
    DialogPrompter prompter;
    CWinAppBase* app = AfxGetApp();
    if (app == nullptr) {
        return;
    }
    GenerateScript(settings, Environment(prompter));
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
