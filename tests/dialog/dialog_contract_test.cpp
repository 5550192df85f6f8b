// The program's dialogs through the dialog contract alone, with the pickers, message boxes and
// help answered by fakes: the same table, built once per backend and run on each (Qt on Linux,
// the Win32 dialog manager under Wine). What only one backend shows (keys, layout, the system's
// own controls) stays in that backend's suites.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/win_app.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/file_dialog.h"
#include "platform/dialog/module.h"
#include "platform/dialog/module_resources.h"
#include "platform/dialog/services.h"
#include "platform/dialog/win_app.h"
#include "res/resource.h"
#include "support/access_keys.h"
#include "support/dialog_fakes.h"
#include "support/messages.h"
#include "texts/texts.h"
#include "ui/generator_dlg.h"
#include "ui/options_dlg.h"
#include "ui/preview_dlg.h"

namespace quillet {
namespace {

// The program as installed on each platform: its help page and its name come from this path.
#ifdef _WIN32
constexpr const char* kModulePath = "C:\\tools\\gen2.exe";
constexpr const char* kHelpPage = "C:\\tools\\gen2.html";
#else
constexpr const char* kModulePath = "/opt/tools/gen2.bin";
constexpr const char* kHelpPage = "/opt/tools/gen2.html";
#endif

// Code page 932 bytes, which the Win32 controls hold as they are and the Qt controls give back
// unchanged: 表 and ソ end in 0x5C, the path separator's byte.
constexpr const char* kShiftJisPath = "C:\\\x95\x5C\\\x83\x5C.scr";
constexpr const char* kShiftJisFolder = "C:\\\x95\x5C";

class DialogContract : public ::testing::Test {
protected:
    void SetUp() override {
        SetModuleResources(&res::Resources());
        m_app.SetModulePath(kModulePath);
        ASSERT_TRUE(m_dialog.Create());
        m_app.m_pMainWnd = &m_dialog;
    }
    void TearDown() override {
        m_app.m_pMainWnd = nullptr;
        SetModuleResources(nullptr);
    }

    CWinApp m_app;
    testing::Fakes m_fakes{m_app};
    CGeneratorDlg m_dialog;
};

TEST_F(DialogContract, PickersAskWithTheDialogsFlagsAndFillTheEdits) {
    m_fakes.pickers->answers = {kShiftJisPath, kShiftJisFolder};
    m_dialog.OnCommand(IDC_BROWSE_BASE_SCRIPT);
    m_dialog.OnCommand(IDC_BROWSE_TARGET_FOLDER);

    const auto& requests = m_fakes.pickers->requests;
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].kind, FileDialogRequest::Kind::Open);
    EXPECT_EQ(requests[0].flags, static_cast<unsigned>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
    EXPECT_EQ(requests[0].filter, "ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|");
    EXPECT_TRUE(requests[0].title.empty());
    EXPECT_EQ(requests[0].owner, m_dialog.GetSafeHwnd());
    EXPECT_EQ(requests[1].kind, FileDialogRequest::Kind::Folder);
    EXPECT_EQ(requests[1].flags, static_cast<unsigned>(BIF_RETURNONLYFSDIRS));
    EXPECT_EQ(requests[1].title, "処理対象ﾌｫﾙﾀﾞを選択");
    EXPECT_EQ(requests[1].owner, m_dialog.GetSafeHwnd());

    // The pickers write the controls only; the members follow at the next exchange.
    EXPECT_TRUE(m_dialog.m_strBaseScript.empty());
    m_dialog.UpdateData(true);
    EXPECT_EQ(m_dialog.m_strBaseScript, kShiftJisPath);
    EXPECT_EQ(m_dialog.m_strTargetFolder, kShiftJisFolder);
    EXPECT_TRUE(m_fakes.boxes->shown.empty());
}

TEST_F(DialogContract, CancelledPickersChangeNothing) {
    m_fakes.pickers->answers = {kShiftJisPath, kShiftJisFolder, std::nullopt, std::nullopt};
    for (int round = 0; round < 2; ++round) {
        m_dialog.OnCommand(IDC_BROWSE_BASE_SCRIPT);
        m_dialog.OnCommand(IDC_BROWSE_TARGET_FOLDER);
    }
    EXPECT_EQ(m_fakes.pickers->requests.size(), 4U);
    EXPECT_EQ(m_dialog.GetDlgItemText(IDC_BASE_SCRIPT), kShiftJisPath);
    EXPECT_EQ(m_dialog.GetDlgItemText(IDC_TARGET_FOLDER), kShiftJisFolder);
    EXPECT_TRUE(m_fakes.boxes->shown.empty());
}

// Every member through its control and back, byte for byte: the line breaks of the header and
// footer as CR LF, code page 932 bytes with a 0x5C second byte, half-width katakana.
TEST_F(DialogContract, DataExchangeGivesBackWhatItWasGiven) {
    struct Case {
        const char* name;
        std::string path;
        std::string lines;
    };
    const std::vector<Case> cases{
        {"CR LF lines", "plot.scr", "CMDDIA 0\r\n\r\nFILEDIA 0\r\n"},
        {"no final line break", "a", "one\r\ntwo"},
        {"empty", "", ""},
        {"trail byte 0x5C", kShiftJisPath, "\x95\x5C\r\n\x83\x5C\\"},
        {"half-width kana", "\xBD\xB8\xD8\xCC\xDF\xC4", "\xCD\xAF\xC0\r\n\xCC\xAF\xC0"},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.name);
        m_dialog.m_strBaseScript = sample.path;
        m_dialog.m_strTargetFolder = sample.path;
        m_dialog.m_strHeader = sample.lines;
        m_dialog.m_strFooter = sample.lines;
        m_dialog.UpdateData(false);
        EXPECT_EQ(m_dialog.GetDlgItemText(IDC_HEADER), sample.lines);
        m_dialog.m_strBaseScript = m_dialog.m_strTargetFolder = "stale";
        m_dialog.m_strHeader = m_dialog.m_strFooter = "stale";
        m_dialog.UpdateData(true);
        EXPECT_EQ(m_dialog.m_strBaseScript, sample.path);
        EXPECT_EQ(m_dialog.m_strTargetFolder, sample.path);
        EXPECT_EQ(m_dialog.m_strHeader, sample.lines);
        EXPECT_EQ(m_dialog.m_strFooter, sample.lines);
    }
}

TEST_F(DialogContract, MessageBoxesGoThroughTheApplication) {
    m_fakes.boxes->answers = {IDCANCEL};
    EXPECT_EQ(AfxMessageBox("上書き?", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("done", MB_OK | MB_ICONINFORMATION), IDOK);
    const auto& shown = m_fakes.boxes->shown;
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0].text, "上書き?");
    EXPECT_EQ(shown[0].type, static_cast<unsigned>(MB_OKCANCEL | MB_ICONEXCLAMATION));
    EXPECT_EQ(shown[1].type, static_cast<unsigned>(MB_OK | MB_ICONINFORMATION));
    // The executable's name, whatever the dialog's caption.
    EXPECT_EQ(shown[0].caption, "gen2");
    EXPECT_EQ(shown[0].owner, m_dialog.GetSafeHwnd());
}

// The system menu ends with its own group of Options and Preview, then the separator and the
// About entry, after whatever entries the system has.
TEST_F(DialogContract, TheSystemMenuEndsWithOptionsPreviewAndAbout) {
    CMenu* menu = m_dialog.GetSystemMenu(false);
    ASSERT_NE(menu, nullptr);
    const int count = menu->GetMenuItemCount();
    ASSERT_GE(count, 5);
    struct Entry {
        unsigned id;
        const char* text;
    };
    const std::vector<Entry> last{{0, ""},
                                  {IDM_OPTIONS, "ｵﾌﾟｼｮﾝ(&O)..."},
                                  {IDM_PREVIEW, "ﾌﾟﾚﾋﾞｭｰ(&P)..."},
                                  {0, ""},
                                  {IDM_ABOUT_BOX, "About Quillet(&A)..."}};
    for (std::size_t index = 0; index < last.size(); ++index) {
        const int position = count - static_cast<int>(last.size()) + static_cast<int>(index);
        SCOPED_TRACE(position);
        EXPECT_EQ(menu->GetMenuItemID(position), last[index].id);
        EXPECT_EQ((menu->GetMenuState(position) & MF_SEPARATOR) != 0, last[index].id == 0);
        EXPECT_EQ(FromProgramText(menu->GetMenuString(position)), last[index].text);
    }
}

// A check box through its member and back: ticked for any value but 0, given back as 1 or 0; a
// number without a control exchanges nothing.
TEST_F(DialogContract, CheckBoxesExchangeTheirState) {
    COptionsDlg options(RunOptions{}, CodePage::None);
    ASSERT_TRUE(options.Create());
    EXPECT_EQ(options.IsDlgButtonChecked(IDC_SUB_FOLDERS), BST_UNCHECKED);
    struct Case {
        int member;
        unsigned shown;
        int back;
    };
    for (const Case& sample : {Case{1, BST_CHECKED, 1}, Case{0, BST_UNCHECKED, 0},
                               Case{7, BST_CHECKED, 1}, Case{-1, BST_CHECKED, 1}}) {
        SCOPED_TRACE(sample.member);
        options.m_bSubFolders = sample.member;
        options.UpdateData(false);
        EXPECT_EQ(options.IsDlgButtonChecked(IDC_SUB_FOLDERS), sample.shown);
        options.m_bSubFolders = 42;
        options.UpdateData(true);
        EXPECT_EQ(options.m_bSubFolders, sample.back);
    }
    options.CheckDlgButton(IDC_SUB_FOLDERS, BST_UNCHECKED);
    options.UpdateData(true);
    EXPECT_EQ(options.m_bSubFolders, 0);

    int untouched = 5;
    CDataExchange exchange(&options, true);
    DDX_Check(&exchange, 4321, untouched);
    EXPECT_EQ(untouched, 5);
    EXPECT_EQ(options.IsDlgButtonChecked(4321), BST_UNCHECKED);
}

// The preview's list shows the rows it is given, byte for byte (code page 932 bytes whose
// second byte is 0x5C, a row with spaces), and again after a second filling; a list given no
// rows, or a number without a list, shows none.
TEST_F(DialogContract, AListShowsTheRowsItIsGiven) {
    Preview preview;
    preview.paths = std::string(kShiftJisPath) + "\r\nC:\\a b\\c d.dwg\r\nC:\\x.dwg\r\n";
    preview.count = 3;
    CPreviewDlg dialog(preview);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItemRows(IDC_PREVIEW_LIST), preview.paths);

    std::string many;
    for (int row = 0; row < 5000; ++row) {
        many.append("C:\\drawings\\").append(std::to_string(row)).append(".dwg\r\n");
    }
    dialog.SetDlgItemRows(IDC_PREVIEW_LIST, many);
    EXPECT_EQ(dialog.GetDlgItemRows(IDC_PREVIEW_LIST), many);
    dialog.SetDlgItemRows(IDC_PREVIEW_LIST, "");
    EXPECT_EQ(dialog.GetDlgItemRows(IDC_PREVIEW_LIST), "");
    dialog.SetDlgItemRows(4321, "C:\\x.dwg\r\n");
    EXPECT_EQ(dialog.GetDlgItemRows(4321), "");
}

// The caption names the options while any is set, and is the template's again without.
TEST_F(DialogContract, TheCaptionShowsTheOptionsWhileAnyIsSet) {
    EXPECT_EQ(m_dialog.GetCaption(), "Quillet");
    struct Case {
        RunOptions options;
        const char* caption;
    };
    for (const Case& sample : {
             Case{{"*.dwg", "", true}, "Quillet - *.dwg; ｻﾌﾞﾌｫﾙﾀﾞ"},
             Case{{" *.dwg ; *.DXF", "*.bak;*.dwl", false},
                  "Quillet - *.dwg;*.DXF; 除外 *.bak;*.dwl"},
             Case{{"", "", false}, "Quillet"},
             Case{{"", "", true}, "Quillet - ｻﾌﾞﾌｫﾙﾀﾞ"},
             Case{{"  ", "", false}, "Quillet"},
         }) {
        SCOPED_TRACE(sample.caption);
        m_dialog.SetOptions(sample.options);
        EXPECT_EQ(FromProgramText(m_dialog.GetCaption()), sample.caption);
    }
}

// "OK" keeps the Options dialog open, with a message naming the pattern, until every pattern
// can be used.
TEST_F(DialogContract, OptionsRefuseAPatternThatCannotBeUsed) {
    COptionsDlg options(RunOptions{"*.dwg", "", false}, CodePage::None);
    ASSERT_TRUE(options.Create());
    EXPECT_EQ(options.GetDlgItemText(IDC_INCLUDE), "*.dwg");
    struct Case {
        const char* includes;
        const char* excludes;
        const char* named;
    };
    for (const Case& sample :
         {Case{"*.dwg;;*.dxf", "", "\"\""}, Case{"*.dwg", "[ab", "\"[ab\""},
          Case{"sub/*.dwg", "", "\"sub/*.dwg\""}, Case{"*.dwg;", "", "\"\""}}) {
        SCOPED_TRACE(sample.includes);
        m_fakes.boxes->shown.clear();
        options.SetDlgItemText(IDC_INCLUDE, sample.includes);
        options.SetDlgItemText(IDC_EXCLUDE, sample.excludes);
        options.OnCommand(IDOK);
        ASSERT_EQ(m_fakes.boxes->shown.size(), 1U);
        EXPECT_EQ(m_fakes.boxes->shown[0].text,
                  std::string("使えない名前のﾊﾟﾀｰﾝがあります: ") + sample.named);
        EXPECT_NE(options.GetSafeHwnd(), nullptr);
    }
    m_fakes.boxes->shown.clear();
    options.SetDlgItemText(IDC_INCLUDE, "*.dwg; [a-c]*.DXF");
    options.SetDlgItemText(IDC_EXCLUDE, "\\;x");
    options.CheckDlgButton(IDC_SUB_FOLDERS, BST_CHECKED);
    options.OnCommand(IDOK);
    EXPECT_TRUE(m_fakes.boxes->shown.empty());
    const RunOptions taken = options.Options();
    EXPECT_EQ(taken.m_strIncludes, "*.dwg; [a-c]*.DXF");
    EXPECT_EQ(taken.m_strExcludes, "\\;x");
    EXPECT_TRUE(taken.m_bSubFolders);
}

// One folder dropped sets the target folder, one file the base script, byte for byte; several
// set nothing and say what one drop can set.
TEST_F(DialogContract, ADropSetsOneFieldOrSaysWhatItCanSet) {
    m_dialog.OnDropFiles({{kShiftJisFolder, true}});
    m_dialog.OnDropFiles({{kShiftJisPath, false}});
    EXPECT_EQ(m_dialog.GetDlgItemText(IDC_TARGET_FOLDER), kShiftJisFolder);
    EXPECT_EQ(m_dialog.GetDlgItemText(IDC_BASE_SCRIPT), kShiftJisPath);
    EXPECT_TRUE(m_fakes.boxes->shown.empty());

    m_dialog.OnDropFiles({{"C:\\a", true}, {"C:\\b.scr", false}});
    EXPECT_EQ(m_dialog.GetDlgItemText(IDC_TARGET_FOLDER), kShiftJisFolder);
    EXPECT_EQ(m_dialog.GetDlgItemText(IDC_BASE_SCRIPT), kShiftJisPath);
    ASSERT_EQ(m_fakes.boxes->shown.size(), 1U);
    EXPECT_EQ(m_fakes.boxes->shown[0].text,
              "ﾄﾞﾛｯﾌﾟできるのは1つだけです。ﾌｫﾙﾀﾞは対象ﾌｫﾙﾀﾞに、ﾌｧｲﾙはﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙになります。");
    EXPECT_EQ(m_fakes.boxes->shown[0].type, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
    // The members follow only at the next exchange, as after a picker.
    EXPECT_TRUE(m_dialog.m_strTargetFolder.empty());
}

// A box that names no icon gets the exclamation mark where its buttons ask a question or
// confirm; the others stay as they are.
TEST(DefaultIcon, TheExclamationMarkForBoxesThatNameNone) {
    struct Case {
        const char* name;
        unsigned type;
        unsigned expected;
    };
    for (const Case& sample : {
             Case{"OK", MB_OK, MB_OK | MB_ICONEXCLAMATION},
             Case{"OK Cancel", MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
             Case{"Yes No Cancel", MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
             Case{"Yes No", MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
             Case{"Abort Retry Ignore", MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
             Case{"Retry Cancel", MB_RETRYCANCEL, MB_RETRYCANCEL},
             Case{"OK information", MB_OK | MB_ICONINFORMATION, MB_OK | MB_ICONINFORMATION},
             Case{"OK Cancel question", MB_OKCANCEL | MB_ICONQUESTION,
                  MB_OKCANCEL | MB_ICONQUESTION},
         }) {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(WithDefaultIcon(sample.type), sample.expected);
    }
}

// The pickers' filter as both backends read it: pairs of label and patterns, up to the first
// empty label or a label without patterns.
TEST(FileFilter, SplitsIntoLabelsAndPatterns) {
    struct Case {
        const char* name;
        const char* filter;
        std::vector<FileFilterEntry> entries;
    };
    for (const Case& sample : {
             Case{"the program's", "ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|", {{"ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)", "*.*"}}},
             Case{"two, patterns kept whole",
                  "表ソ|*.scr;*.txt|All|*|",
                  {{"表ソ", "*.scr;*.txt"}, {"All", "*"}}},
             Case{"no final bar", "a|*.a", {{"a", "*.a"}}},
             Case{"empty patterns", "a||b|*.b|", {{"a", ""}, {"b", "*.b"}}},
             Case{"ends at an empty label", "a|*.a||*.x|b|*.b|", {{"a", "*.a"}}},
             Case{"a label without patterns", "a|*.a|b", {{"a", "*.a"}}},
             Case{"empty", "", {}},
         }) {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(ParseFileFilter(sample.filter), sample.entries);
    }
}

// Generate with the save dialog cancelled: the run asks for the output through the picker
// service, says it was cancelled, and the dialog stays for the next run.
TEST_F(DialogContract, ARunAsksForTheOutputAndSaysWhenCancelled) {
    m_dialog.OnCommand(IDOK);
    ASSERT_EQ(m_fakes.pickers->requests.size(), 1U);
    const FileDialogRequest& save = m_fakes.pickers->requests[0];
    EXPECT_EQ(save.kind, FileDialogRequest::Kind::Save);
    EXPECT_EQ(save.title, "保存ｽｸﾘﾌﾟﾄﾌｧｲﾙを指定");
    EXPECT_EQ(save.filter, "ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|");
    EXPECT_EQ(save.flags, static_cast<unsigned>(OFN_HIDEREADONLY));
    EXPECT_EQ(save.owner, m_dialog.GetSafeHwnd());
    ASSERT_EQ(m_fakes.boxes->shown.size(), 1U);
    EXPECT_EQ(m_fakes.boxes->shown[0].text, messages::kCancelled);
    EXPECT_EQ(m_fakes.boxes->shown[0].type, static_cast<unsigned>(MB_ICONEXCLAMATION));
}

// F1 reaches the help engine with the page beside the program and the main dialog's context;
// one that cannot start says so in the program's own box.
TEST_F(DialogContract, HelpAsksForThePageAndSaysWhenItCannotStart) {
    struct Case {
        const char* name;
        bool starts;
        std::vector<std::string> boxes;
    };
    for (const Case& sample :
         {Case{"started", true, {}}, Case{"cannot start", false, {"ﾍﾙﾌﾟの起動に失敗しました。"}}}) {
        SCOPED_TRACE(sample.name);
        m_fakes.help->calls.clear();
        m_fakes.boxes->shown.clear();
        m_fakes.help->starts = sample.starts;
        SendHelpCommand();
        ASSERT_EQ(m_fakes.help->calls.size(), 1U);
        EXPECT_EQ(m_fakes.help->calls[0].first, kHelpPage);
        EXPECT_EQ(m_fakes.help->calls[0].second, HelpContextOf(IDD_MAIN_DIALOG));
        std::vector<std::string> shown;
        for (const MessageBoxRequest& box : m_fakes.boxes->shown) {
            shown.push_back(box.text);
            EXPECT_EQ(box.caption, "gen2");
            EXPECT_EQ(box.type, static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
        }
        EXPECT_EQ(shown, sample.boxes);
    }
}

// The main dialog, its Exit button recorded instead of ending the dialog.
class KeyedDialog final : public CGeneratorDlg {
public:
    int exits = 0;

protected:
    void OnCancel() override { ++exits; }
};

// Alt with a letter: in the English form a label's key puts the focus in the field it names
// (wherever the template puts the label among the controls) and a button's key presses it; the
// Japanese form has no access keys, and the same keys change nothing.
TEST(AccessKeys, LeadToTheFieldsAndPressTheButtonsOfTheEnglishForm) {
    struct Case {
        const TextTable* form;
        bool hasKeys;
    };
    for (const Case& sample : {Case{&texts::kEnglish, true}, Case{&texts::kJapanese, false}}) {
        SCOPED_TRACE(sample.hasKeys ? "English" : "Japanese");
        SetActiveTexts(*sample.form);
        SetResourceLanguage(sample.form->windowsLanguage);
        SetModuleResources(&res::Resources());
        CWinApp app;
        app.SetModulePath(kModulePath);
        testing::Fakes fakes{app};
        KeyedDialog dialog;
        ASSERT_TRUE(dialog.Create());
        app.m_pMainWnd = &dialog;
        const HWND window = dialog.GetSafeHwnd();
        testing::ActivateDialog(window);

        // The fields in an order that no Tab reaches one from the one before.
        for (const auto& [key, field] : std::vector<std::pair<char, int>>{
                 {'F', IDC_FOOTER},
                 {'B', IDC_BASE_SCRIPT},
                 {'H', IDC_HEADER},
                 {'T', IDC_TARGET_FOLDER},
             }) {
            SCOPED_TRACE(key);
            const HWND before = testing::FocusedControl();
            testing::PressAccessKey(window, key);
            EXPECT_EQ(testing::FocusedControl(),
                      sample.hasKeys ? dialog.GetDlgItem(field) : before);
        }
        testing::PressAccessKey(window, 'G');
        // The run asks where to save (the fake answers Cancel).
        EXPECT_EQ(fakes.pickers->requests.size(), sample.hasKeys ? 1U : 0U);
        testing::PressAccessKey(window, 'X');
        EXPECT_EQ(dialog.exits, sample.hasKeys ? 1 : 0);

        app.m_pMainWnd = nullptr;
        dialog.EndDialog(IDCANCEL);
    }
    SetModuleResources(nullptr);
    SetResourceLanguage(texts::kJapanese.windowsLanguage);
    SetActiveTexts(texts::kJapanese);
}

}  // namespace
}  // namespace quillet
