// The Win32 dialog backend under Wine: the templates of res/ as the dialog manager builds them,
// data exchange in code page 932, and the main dialog's own work against the same fakes the
// Qt suites use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/dialog/module_resources.h"
#include "platform/win32/exact_ansi.h"
#include "platform/win32/gui/dialog.h"
#include "platform/win32/gui/dialog_template.h"
#include "platform/win32/gui/file_dialog.h"
#include "platform/win32/gui/win_app.h"
#include "res/resource.h"
#include "support/dialog_fakes.h"
#include "support/messages.h"
#include "texts/texts.h"
#include "ui/generator_dlg.h"
#include "win32/support.h"

// After <windows.h>, which support.h brings.
#include <shellapi.h>

namespace quillet {
namespace {

// The words of a template, read back as the dialog manager reads them.
class TemplateReader {
public:
    explicit TemplateReader(const std::vector<std::uint32_t>& data)
        : m_bytes(reinterpret_cast<const std::uint8_t*>(data.data())),
          m_size(data.size() * sizeof(std::uint32_t)) {}
    std::uint16_t Word() { return Read<std::uint16_t>(); }
    std::uint32_t Dword() { return Read<std::uint32_t>(); }
    std::uint8_t Byte() { return Read<std::uint8_t>(); }
    std::wstring Text() {
        std::wstring text;
        for (std::uint16_t unit = Word(); unit != 0; unit = Word()) {
            text += static_cast<wchar_t>(unit);
        }
        return text;
    }
    void AlignToDword() { m_offset = (m_offset + 3) & ~std::size_t{3}; }
    [[nodiscard]] std::size_t Offset() const { return m_offset; }
    [[nodiscard]] std::size_t Size() const { return m_size; }

private:
    template <typename T>
    T Read() {
        if (m_offset + sizeof(T) > m_size) {
            throw std::out_of_range("read past the template's end");
        }
        T value{};
        std::memcpy(&value, m_bytes + m_offset, sizeof(T));
        m_offset += sizeof(T);
        return value;
    }
    const std::uint8_t* m_bytes;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

constexpr int IDC_SAMPLE_EDIT = 300;
constexpr int IDC_SAMPLE_NOTES = 301;

// clang-format off
constexpr std::array kSampleItems{
    DialogItemTemplate{IDC_STATIC, "STATIC", {"", IDB_ABOUT_PICTURE}, WS_CHILD | WS_VISIBLE | SS_BITMAP, 0, 4, 4, 20, 20, 0},
    DialogItemTemplate{IDC_SAMPLE_EDIT, "EDIT", {"表ソ"}, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 30, 4, 100, 13, 0},
    DialogItemTemplate{IDC_SAMPLE_NOTES, "EDIT", {""}, WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN | WS_BORDER | WS_TABSTOP, 0, 30, 20, 100, 40, 7},
    DialogItemTemplate{IDOK, "BUTTON", {"実行"}, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 0, 140, 4, 50, 14, 0},
    DialogItemTemplate{IDCANCEL, "BUTTON", {"終了"}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 140, 22, 50, 14, 0},
};
// clang-format on
constexpr int IDD_SAMPLE = 900;
constexpr DialogTemplate kSample{IDD_SAMPLE,
                                 TemplateKind::Extended,
                                 LANG_JAPANESE_JAPAN,
                                 "見本",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                 0,
                                 0,
                                 0,
                                 200,
                                 70,
                                 "",
                                 "",
                                 DialogFont{9, "ＭＳ Ｐゴシック", 400, false, 128},
                                 kSampleItems};
constexpr std::array kSampleDialogs{kSample};
constexpr ModuleResources kSampleResources{kSampleDialogs, {}, {}, {}, nullptr};

TEST(DialogTemplateEx, HoldsTheDialogItsFontAndEveryItemInOrder) {
    const std::vector<std::uint32_t> data = win32::BuildDialogTemplateEx(kSample);
    TemplateReader in(data);
    EXPECT_EQ(in.Word(), 1);
    EXPECT_EQ(in.Word(), 0xFFFF);
    EXPECT_EQ(in.Dword(), 0U);
    EXPECT_EQ(in.Dword(), 0U);
    EXPECT_EQ(in.Dword(), kSample.style);
    EXPECT_EQ(in.Word(), kSampleItems.size());
    const std::vector<std::uint16_t> frame{in.Word(), in.Word(), in.Word(), in.Word()};
    EXPECT_EQ(frame, (std::vector<std::uint16_t>{0, 0, 200, 70}));
    EXPECT_EQ(in.Text(), L"");  // no menu
    EXPECT_EQ(in.Text(), L"");  // the dialog class
    EXPECT_EQ(in.Text(), L"見本");
    EXPECT_EQ(in.Word(), 9);
    EXPECT_EQ(in.Word(), 400);
    EXPECT_EQ(in.Byte(), 0);
    EXPECT_EQ(in.Byte(), 128);
    EXPECT_EQ(in.Text(), L"ＭＳ Ｐゴシック");

    struct Expected {
        std::uint32_t helpId;
        std::uint32_t style;
        int id;
        std::uint16_t classAtom;
        std::wstring text;  // empty with a resource number
        std::uint16_t resource;
    };
    const std::vector<Expected> items{
        {0, kSampleItems[0].style, IDC_STATIC, 0x82, L"", IDB_ABOUT_PICTURE},
        {0, kSampleItems[1].style, IDC_SAMPLE_EDIT, 0x81, L"表ソ", 0},
        {7, kSampleItems[2].style, IDC_SAMPLE_NOTES, 0x81, L"", 0},
        {0, kSampleItems[3].style, IDOK, 0x80, L"実行", 0},
        {0, kSampleItems[4].style, IDCANCEL, 0x80, L"終了", 0},
    };
    for (std::size_t index = 0; index < items.size(); ++index) {
        SCOPED_TRACE(index);
        const Expected& expected = items[index];
        in.AlignToDword();
        EXPECT_EQ(in.Dword(), expected.helpId);
        EXPECT_EQ(in.Dword(), 0U);
        EXPECT_EQ(in.Dword(), expected.style);
        const DialogItemTemplate& item = kSampleItems[index];
        const std::vector<int> place{
            static_cast<std::int16_t>(in.Word()), static_cast<std::int16_t>(in.Word()),
            static_cast<std::int16_t>(in.Word()), static_cast<std::int16_t>(in.Word())};
        EXPECT_EQ(place, (std::vector<int>{item.x, item.y, item.cx, item.cy}));
        EXPECT_EQ(static_cast<int>(in.Dword()), expected.id);
        EXPECT_EQ(in.Word(), 0xFFFF);
        EXPECT_EQ(in.Word(), expected.classAtom);
        if (expected.resource != 0) {
            EXPECT_EQ(in.Word(), 0xFFFF);
            EXPECT_EQ(in.Word(), expected.resource);
        } else {
            EXPECT_EQ(in.Text(), expected.text);
        }
        EXPECT_EQ(in.Word(), 0);  // creation data
    }
    in.AlignToDword();
    EXPECT_EQ(in.Offset(), in.Size());
}

// The sample dialog made by the dialog manager, hidden, with its texts bound to members.
class SampleDialog final : public CDialog {
public:
    SampleDialog() : CDialog(IDD_SAMPLE) {}
    std::string m_strEdit;
    std::string m_strNotes;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_SAMPLE_EDIT, m_strEdit);
        DDX_Text(pDX, IDC_SAMPLE_NOTES, m_strNotes);
    }
};

class Win32DialogTest : public ::testing::Test {
protected:
    void SetUp() override { SetModuleResources(&kSampleResources); }
    void TearDown() override { SetModuleResources(nullptr); }

    static std::string Text(HWND window) {
        std::string text(4096, '\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }
};

TEST_F(Win32DialogTest, TheDialogManagerBuildsTheTemplateInItsFontAndOrder) {
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND hwnd = dialog.GetSafeHwnd();
    // Caption and control texts reach the ...A calls in Shift_JIS. (The edits hold what
    // OnInitDialog's data exchange put there.)
    EXPECT_EQ(Text(hwnd), "\x8C\xA9\x96\x7B");                     // 見本
    EXPECT_EQ(Text(dialog.GetDlgItem(IDOK)), "\x8E\xC0\x8D\x73");  // 実行

    const auto font = reinterpret_cast<HFONT>(::SendMessageA(hwnd, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTA logFont{};
    ASSERT_NE(::GetObjectA(font, sizeof logFont, &logFont), 0);
    EXPECT_STREQ(logFont.lfFaceName, "\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E");
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(logFont.lfHeight, -::MulDiv(9, dpi, 72));

    // Tab order is the template's order among the tab stops.
    std::vector<int> order;
    HWND item = dialog.GetDlgItem(IDC_SAMPLE_EDIT);
    for (int step = 0; step < 4; ++step) {
        order.push_back(::GetDlgCtrlID(item));
        item = ::GetNextDlgTabItem(hwnd, item, FALSE);
    }
    EXPECT_EQ(order, (std::vector<int>{IDC_SAMPLE_EDIT, IDC_SAMPLE_NOTES, IDOK, IDCANCEL}));
    EXPECT_EQ(::GetWindowLongA(dialog.GetDlgItem(IDOK), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    // The picture control shows the bitmap the program carries.
    const HWND picture = ::GetWindow(hwnd, GW_CHILD);
    EXPECT_NE(::SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
}

TEST_F(Win32DialogTest, DataExchangeKeepsShiftJisBytesAndCrLf) {
    struct Case {
        const char* name;
        std::string edit;
        std::string notes;
    };
    const std::vector<Case> cases{
        {"trail byte 0x5C", "C:\\\x95\x5C\\\x83\x5C.dwg", "\x95\x5C\r\n\x83\x5C\\"},
        {"empty", "", ""},
        {"lines", "plot.scr", "CMDDIA 0\r\n\r\nFILEDIA 0\r\n"},
        {"half-width kana", "\xBD\xB8\xD8\xCC\xDF\xC4", "\xCD\xAF\xC0\r\n\xCC\xAF\xC0"},
    };
    SampleDialog dialog;
    ASSERT_TRUE(dialog.Create());
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.name);
        dialog.m_strEdit = sample.edit;
        dialog.m_strNotes = sample.notes;
        dialog.UpdateData(false);
        EXPECT_EQ(Text(dialog.GetDlgItem(IDC_SAMPLE_EDIT)), sample.edit);
        EXPECT_EQ(Text(dialog.GetDlgItem(IDC_SAMPLE_NOTES)), sample.notes);
        dialog.m_strEdit = "stale";
        dialog.m_strNotes = "stale";
        dialog.UpdateData(true);
        EXPECT_EQ(dialog.m_strEdit, sample.edit);
        EXPECT_EQ(dialog.m_strNotes, sample.notes);
    }
}

TEST(PickerFilter, TurnsBarsIntoNuls) {
    using namespace std::string_literals;
    EXPECT_EQ(PickerFilter("ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|"), L"ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)\0*.*\0\0"s);
    // In Shift_JIS ソ is 0x83 0x5C and 表 0x95 0x5C: the split happens in UTF-8.
    EXPECT_EQ(PickerFilter("表ソ|*.scr;*.txt|"), L"表ソ\0*.scr;*.txt\0\0"s);
    EXPECT_EQ(PickerFilter(""), L"");
}

TEST(HelpFileUrl, PointsAtTheContextsAnchorBesideTheProgram) {
    EXPECT_EQ(HelpFileUrl("C:\\Program Files\\Quillet\\quillet.html", 0x20066),
              "file:///C:/Program%20Files/Quillet/quillet.html#context-20066");
    // 表 (0x95 0x5C) stays one character: its second byte is no separator.
    EXPECT_EQ(HelpFileUrl("C:\\\x95\x5C\\quillet.html", 0x20064),
              "file:///C:/%E8%A1%A8/quillet.html#context-20064");
}

// The main dialog of ui/, unchanged, on this backend: what it asks of the services.
class GeneratorDialogOnWin32 : public ::testing::Test {
protected:
    void SetUp() override { SetModuleResources(&res::Resources()); }
    void TearDown() override {
        m_app.m_pMainWnd = nullptr;
        SetModuleResources(nullptr);
    }

    CWinApp m_app;
    testing::Fakes m_fakes{m_app};
};

// A picked path that the code page cannot spell is refused with the warning of what it stands
// for, never handed on as its look-alike; one that it spells comes back as its exact bytes.
TEST_F(GeneratorDialogOnWin32, PickedPathsTheCodePageCannotSpellAreRefused) {
    CGeneratorDlg dialog;
    ASSERT_TRUE(dialog.Create());
    m_app.m_pMainWnd = &dialog;
    const std::vector<std::pair<FileDialogRequest::Kind, std::string_view>> kinds{
        {FileDialogRequest::Kind::Open, messages::kBaseScriptOpenFailed},
        {FileDialogRequest::Kind::Save, messages::kOutputOpenFailed},
        {FileDialogRequest::Kind::Folder, messages::kTargetFolderOpenFailed},
    };
    for (const testing::NameSample& sample : testing::NameSamples()) {
        for (const auto& [kind, warning] : kinds) {
            SCOPED_TRACE(std::string(sample.label) + " " + std::string(warning));
            m_fakes.boxes->shown.clear();
            const std::optional<std::string> path =
                PickedPath(std::wstring(L"C:\\") + sample.name, kind);
            if (sample.spelledIn932) {
                ASSERT_TRUE(path.has_value());
                std::string exact;
                ASSERT_TRUE(testing::ToAnsi(testing::ToUtf8(sample.name), exact));
                EXPECT_EQ(*path, "C:\\" + exact);
                EXPECT_TRUE(m_fakes.boxes->shown.empty());
            } else {
                EXPECT_FALSE(path.has_value());
                ASSERT_EQ(m_fakes.boxes->shown.size(), 1U);
                EXPECT_EQ(m_fakes.boxes->shown[0].text, warning);
                EXPECT_EQ(m_fakes.boxes->shown[0].type,
                          static_cast<unsigned>(MB_OK | MB_ICONEXCLAMATION));
            }
        }
    }
}

RECT WindowRect(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

RECT WorkArea() {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    return work;
}

// An HDROP as the shell makes one: DROPFILES, then the paths in UTF-16, each ended by a NUL, and
// a NUL after the last. The window it is sent to frees it (DragFinish).
HDROP MakeDrop(const std::vector<std::wstring>& paths) {
    std::size_t units = 1;
    for (const std::wstring& path : paths) {
        units += path.size() + 1;
    }
    const HGLOBAL memory = ::GlobalAlloc(GHND, sizeof(DROPFILES) + units * sizeof(wchar_t));
    auto* header = static_cast<DROPFILES*>(::GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(reinterpret_cast<char*>(header) + sizeof(DROPFILES));
    for (const std::wstring& path : paths) {
        text = std::copy(path.begin(), path.end(), text);
        *text++ = L'\0';
    }
    *text = L'\0';
    ::GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

// WM_DROPFILES as Explorer sends it: one folder sets the target folder, one file the base
// script, in code page 932 exactly; a name the code page cannot spell is refused with the
// folder picker's warning; several items set nothing and say what one drop can set.
TEST_F(GeneratorDialogOnWin32, DroppedFilesSetTheFieldsAsThePickersWould) {
    const testing::TempFolder temp;
    const std::string folder = temp / "\x95\x5C";  // 表, whose second byte is 0x5C
    const std::string base = folder + "\\plot.scr";
    ASSERT_NE(::CreateDirectoryA(folder.c_str(), nullptr), FALSE);
    testing::WriteBytes(base, "OPEN\r\n");
    const std::wstring unspellable = testing::Widen(temp.Path()) + L"\\\uD55C";  // 한
    ASSERT_NE(::CreateDirectoryW(unspellable.c_str(), nullptr), FALSE);

    CGeneratorDlg dialog;
    ASSERT_TRUE(dialog.Create());
    m_app.m_pMainWnd = &dialog;
    const auto drop = [&dialog](const std::vector<std::wstring>& paths) {
        ::SendMessageW(dialog.GetSafeHwnd(), WM_DROPFILES,
                       reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
    };
    drop({testing::Widen(folder)});
    drop({testing::Widen(base)});
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TARGET_FOLDER), folder);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_BASE_SCRIPT), base);
    EXPECT_TRUE(m_fakes.boxes->shown.empty());

    drop({unspellable});
    ASSERT_EQ(m_fakes.boxes->shown.size(), 1U);
    EXPECT_EQ(m_fakes.boxes->shown[0].text, messages::kTargetFolderOpenFailed);
    drop({testing::Widen(folder), testing::Widen(base)});
    ASSERT_EQ(m_fakes.boxes->shown.size(), 2U);
    EXPECT_EQ(m_fakes.boxes->shown[1].text, Text(TextId::kDropOneItem));
    EXPECT_EQ(dialog.GetDlgItemText(IDC_TARGET_FOLDER), folder);
    EXPECT_EQ(dialog.GetDlgItemText(IDC_BASE_SCRIPT), base);
    // The window takes drops from Explorer.
    EXPECT_NE(::GetWindowLongA(dialog.GetSafeHwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
}

// Both templates stand at (0, 0) without a centring style: the main dialog opens centred on
// the work area, the About box over the main dialog, kept within the work area.
TEST_F(GeneratorDialogOnWin32, DialogsOpenCentredOnTheWorkAreaAndOverTheirOwner) {
    const RECT work = WorkArea();
    CGeneratorDlg dialog;
    ASSERT_TRUE(dialog.Create());
    const RECT main = WindowRect(dialog.GetSafeHwnd());
    EXPECT_NEAR((main.left + main.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((main.top + main.bottom) / 2, (work.top + work.bottom) / 2, 1);

    struct Placement {
        const char* name;
        int x;
        int y;
    };
    for (const Placement& placement :
         {Placement{"inside the work area", work.left + 40, work.top + 30},
          Placement{"at the bottom-right corner", work.right - 60, work.bottom - 40}}) {
        SCOPED_TRACE(placement.name);
        ::SetWindowPos(dialog.GetSafeHwnd(), nullptr, placement.x, placement.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        const RECT owner = WindowRect(dialog.GetSafeHwnd());
        CDialog about(IDD_ABOUT_BOX, &dialog);
        ASSERT_TRUE(about.Create());
        const RECT box = WindowRect(about.GetSafeHwnd());
        const LONG width = box.right - box.left;
        const LONG height = box.bottom - box.top;
        const LONG x =
            std::clamp((owner.left + owner.right - width) / 2, work.left, work.right - width);
        const LONG y =
            std::clamp((owner.top + owner.bottom - height) / 2, work.top, work.bottom - height);
        EXPECT_NEAR(box.left, x, 1);
        EXPECT_NEAR(box.top, y, 1);
        EXPECT_GE(box.left, work.left);
        EXPECT_LE(box.right, work.right);
        EXPECT_LE(box.bottom, work.bottom);
        about.EndDialog(IDOK);
    }
}

// The shell's own help viewer, watched: every page it was asked for, and whether it started.
class WatchedShellHelp final : public HelpViewer {
public:
    bool ShowHelp(const std::string& helpFilePath, unsigned context) override {
        const bool started = m_shell.ShowHelp(helpFilePath, context);
        calls.push_back({helpFilePath, context, started});
        return started;
    }
    struct Call {
        std::string path;
        unsigned context;
        bool started;
    };
    std::vector<Call> calls;

private:
    ShellHelpViewer m_shell;
};

// F1 in each dialog, through the real shell: the page beside the program opens under Wine,
// which refuses the address with the dialog's anchor.
TEST_F(GeneratorDialogOnWin32, HelpKeyInEachDialogOpensThePage) {
    testing::TempFolder folder;
    const std::string page = folder / "quillet.html";
    testing::WriteBytes(page, "<html><body id=\"context-20066\">help</body></html>");
    auto watched = std::make_unique<WatchedShellHelp>();
    WatchedShellHelp* help = watched.get();
    m_app.SetHelpViewer(std::move(watched));
    m_app.SetModulePath(folder / "quillet.exe");

    CGeneratorDlg dialog;
    ASSERT_TRUE(dialog.Create());
    m_app.m_pMainWnd = &dialog;
    ::ShowWindow(dialog.GetSafeHwnd(), SW_SHOW);
    ::SetFocus(dialog.GetDlgItem(IDOK));
    ::SendMessageA(dialog.GetSafeHwnd(), WM_HELP, 0, 0);
    CDialog about(IDD_ABOUT_BOX, &dialog);
    ASSERT_TRUE(about.Create());
    ::ShowWindow(about.GetSafeHwnd(), SW_SHOW);
    ::SetFocus(about.GetDlgItem(IDOK));
    ::SendMessageA(about.GetSafeHwnd(), WM_HELP, 0, 0);

    ASSERT_EQ(help->calls.size(), 2U);
    EXPECT_EQ(help->calls[0].path, page);
    EXPECT_EQ(help->calls[0].context, HelpContextOf(IDD_MAIN_DIALOG));
    EXPECT_TRUE(help->calls[0].started);
    EXPECT_EQ(help->calls[1].context, HelpContextOf(IDD_ABOUT_BOX));
    EXPECT_TRUE(help->calls[1].started);
    EXPECT_TRUE(m_fakes.boxes->shown.empty()) << m_fakes.boxes->shown[0].text;
    about.EndDialog(IDOK);
}

// The width of a control's text in its own font, and the control's width, in pixels.
std::pair<int, int> TextAndControlWidth(HWND control) {
    std::wstring text(256, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    const HDC dc = ::GetDC(control);
    const HGDIOBJ previous =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    RECT client{};
    ::GetClientRect(control, &client);
    return {extent.cx, client.right - client.left};
}

// "ﾍｯﾀﾞ :" keeps its template size, 17 x 8 units, and stays on one line: wrapped, its second
// line would fall below the control and only "ﾍｯ" would show.
TEST_F(GeneratorDialogOnWin32, TheHeaderLabelStaysOnOneLineInItsTemplateSize) {
    CGeneratorDlg dialog;
    ASSERT_TRUE(dialog.Create());
    const HWND label = dialog.GetDlgItem(IDC_HEADER_LABEL);
    EXPECT_EQ(::GetWindowLongW(label, GWL_STYLE) & SS_TYPEMASK, SS_LEFTNOWORDWRAP);
    RECT units{0, 0, 17, 8};
    ::MapDialogRect(dialog.GetSafeHwnd(), &units);
    RECT client{};
    ::GetClientRect(label, &client);
    EXPECT_EQ(client.right, units.right);
    EXPECT_EQ(client.bottom, units.bottom);
    const auto [text, control] = TextAndControlWidth(label);
    std::printf("header label: text %d px, control %d px (17 units)\n", text, control);
    RecordProperty("header_label_text_px", text);
    RecordProperty("header_label_control_px", control);
}

// The About box's notice in characters the program's code page has: no "©", which the system
// would show as "c".
TEST_F(GeneratorDialogOnWin32, TheAboutNoticeIsSpelledInTheCodePage) {
    CDialog about(IDD_ABOUT_BOX);
    ASSERT_TRUE(about.Create());
    bool found = false;
    for (HWND child = ::GetWindow(about.GetSafeHwnd(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        std::wstring text(256, L'\0');
        text.resize(static_cast<std::size_t>(
            ::GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
        if (text.find(L"2026") == std::wstring::npos) {
            continue;
        }
        found = true;
        EXPECT_EQ(text, L"(c)2026 Quillet Team");
        std::string ansi;
        EXPECT_TRUE(platform::ToAnsiExactly(text, ansi));
        const auto [width, control] = TextAndControlWidth(child);
        std::printf("About notice: text %d px, control %d px\n", width, control);
    }
    EXPECT_TRUE(found) << "the About box shows its copyright line";
    about.EndDialog(IDOK);
}

TEST_F(GeneratorDialogOnWin32, TheSystemMenuEndsWithTheAboutEntryAndTheIconIsSet) {
    CGeneratorDlg dialog;
    ASSERT_TRUE(dialog.Create());
    CMenu* menu = dialog.GetSystemMenu(false);
    ASSERT_NE(menu, nullptr);
    const int count = menu->GetMenuItemCount();
    ASSERT_GE(count, 2);
    EXPECT_NE(menu->GetMenuState(count - 2) & MF_SEPARATOR, 0U);
    EXPECT_EQ(menu->GetMenuItemID(count - 1), IDM_ABOUT_BOX);
    EXPECT_EQ(menu->GetMenuString(count - 1), "About Quillet(&A)...");
    const HWND hwnd = dialog.GetSafeHwnd();
    EXPECT_NE(::SendMessageA(hwnd, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(::SendMessageA(hwnd, WM_GETICON, ICON_SMALL, 0), 0);
}

// A text drawn in black on white in a font, as pixels.
std::vector<std::uint32_t> Drawn(HFONT font, const wchar_t* text) {
    constexpr int kSize = 48;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kSize;
    info.bmiHeader.biHeight = -kSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previousBitmap = ::SelectObject(dc, bitmap);
    const HGDIOBJ previousFont = ::SelectObject(dc, font);
    RECT area{0, 0, kSize, kSize};
    ::FillRect(dc, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, 4, 4, text, static_cast<int>(std::wcslen(text)));
    ::GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    std::vector<std::uint32_t> pixels(first, first + kSize * kSize);
    ::SelectObject(dc, previousFont);
    ::SelectObject(dc, previousBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return pixels;
}

// Each form's dialogs in its face: the Japanese form keeps its Japanese one; the English form
// has the system's Western dialog face, in which a path's "\" is a backslash and not the yen
// sign that a Japanese face draws for it.
TEST_F(GeneratorDialogOnWin32, EachFormsDialogsShowItsFace) {
    struct Case {
        const TextTable* form;
        const wchar_t* face;
    };
    for (const Case& sample :
         {Case{&texts::kJapanese, L"ＭＳ Ｐゴシック"}, Case{&texts::kEnglish, L"MS Shell Dlg 2"}}) {
        SCOPED_TRACE(sample.form->windowsLanguage);
        SetResourceLanguage(sample.form->windowsLanguage);
        CGeneratorDlg dialog;
        ASSERT_TRUE(dialog.Create());
        const HWND path = dialog.GetDlgItem(IDC_BASE_SCRIPT);
        SetPathText(path, "C:\\dwg\\a.scr");
        const auto font = reinterpret_cast<HFONT>(::SendMessageW(path, WM_GETFONT, 0, 0));
        ASSERT_NE(font, nullptr);
        LOGFONTW logFont{};
        ASSERT_NE(::GetObjectW(font, sizeof logFont, &logFont), 0);
        EXPECT_STREQ(logFont.lfFaceName, sample.face);
        if (sample.form == &texts::kEnglish) {
            EXPECT_NE(Drawn(font, L"C:\\dwg"), Drawn(font, L"C:\u00A5dwg"))
                << "the dialog's face draws a backslash as a yen sign";
            const HDC dc = ::GetDC(path);
            const HGDIOBJ previous = ::SelectObject(dc, font);
            wchar_t used[LF_FACESIZE]{};
            ::GetTextFaceW(dc, LF_FACESIZE, used);
            ::SelectObject(dc, previous);
            ::ReleaseDC(path, dc);
            std::printf("English form: the dialog's face is drawn with %ls\n", used);
        }
        dialog.EndDialog(IDCANCEL);
    }
    SetResourceLanguage(LANG_JAPANESE_JAPAN);
}

// The window program's manifest names the Windows versions it was made for and its DPI
// awareness (the suite carries the program's own resources).
TEST(WindowProgramManifest, NamesTheSupportedVersionsAndTheDpiAwareness) {
    const HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const char*>(::LockResource(::LoadResource(nullptr, found)));
    ASSERT_NE(bytes, nullptr);
    const std::string manifest(bytes, ::SizeofResource(nullptr, found));
    for (const char* expected :
         {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
          "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10, 11
          "<dpiAware", "<dpiAwareness", "Microsoft.Windows.Common-Controls"}) {
        EXPECT_NE(manifest.find(expected), std::string::npos) << expected;
    }
}

}  // namespace
}  // namespace quillet
