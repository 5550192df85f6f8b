#include "platform/win32/gui/win_app.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>

#include "platform/dialog/module_resources.h"
#include "platform/module_names.h"
#include "platform/system_info.h"
#include "platform/win32/gui/dialog.h"
#include "platform/win32/gui/file_dialog.h"
#include "platform/win32/gui/text.h"
#include "texts/texts.h"

namespace quillet {
namespace {

// The program's dialog that is or holds a window, or nullptr.
CDialogBase* DialogOf(HWND window) {
    for (; window != nullptr; window = ::GetParent(window)) {
        if (CDialogBase* dialog = CDialogBase::FromHandle(window); dialog != nullptr) {
            return dialog;
        }
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<FilePickerService> MakeSystemFilePickers() {
    return std::make_unique<Win32FilePickerService>();
}

std::unique_ptr<HelpViewer> MakeSystemHelpViewer() {
    return std::make_unique<ShellHelpViewer>();
}

std::unique_ptr<MessageBoxPresenter> MakeSystemMessageBoxes() {
    return std::make_unique<Win32MessageBoxPresenter>();
}

CWinApp::CWinApp()
    : CWinAppBase(MakeSystemFilePickers(), MakeSystemHelpViewer(), MakeSystemMessageBoxes()) {}

HWND CWinApp::ActiveWindow() const {
    return ::GetActiveWindow();
}

CDialogBase* CWinApp::ActiveDialog() const {
    CDialogBase* dialog = DialogOf(::GetFocus());
    return dialog != nullptr ? dialog : DialogOf(::GetActiveWindow());
}

std::string CWinApp::ProgramTextToUtf8(std::string_view text) const {
    return win32::AnsiToUtf8(text);
}

void CWinApp::BeginWaitCursor() {
    m_previousCursor = ::SetCursor(::LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));
}

void CWinApp::EndWaitCursor() {
    ::SetCursor(m_previousCursor);
}

int AfxWinMain(int argc, char** argv) {
    (void)argc;
    (void)argv;
    CWinAppBase* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    // The controls of Common Controls 6 (the manifest asks for them) in the current look.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The person's language, before any text is shown or the help page named.
    const TextTable& form = platform::SystemTexts();
    SetActiveTexts(form);
    SetResourceLanguage(form.windowsLanguage);
    app->m_codePage = platform::CodePageFromLocale();
    app->m_memoryLimit = [] { return platform::AvailableMemoryBytes(); };
    app->SetModulePath(platform::ModulePath("quillet.exe"));
    app->InitInstance();
    return app->ExitInstance();
}

int Win32MessageBoxPresenter::Present(const MessageBoxRequest& request) {
    const std::string caption = win32::Utf8ToAnsi(request.caption);
    const std::string text = win32::Utf8ToAnsi(request.text);
    const int answer = ::MessageBoxA(request.owner, text.c_str(), caption.c_str(), request.type);
    return answer != 0 ? answer : IDCANCEL;
}

std::string HelpFileUrl(const std::string& helpFilePath, unsigned context) {
    return HelpPageUrl(helpFilePath) + "#" + HelpAnchor(context);
}

std::string HelpPageUrl(const std::string& helpFilePath) {
    std::string url = "file:///";
    for (const char byte : win32::AnsiToUtf8(helpFilePath)) {
        const auto code = static_cast<unsigned char>(byte);
        if (byte == '\\') {
            url += '/';
        } else if (code < 0x80 && code > 0x20 && byte != '%' && byte != '#' && byte != '?') {
            url += byte;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", code);
            url += escaped;
        }
    }
    return url;
}

bool ShellHelpViewer::ShowHelp(const std::string& helpFilePath, unsigned context) {
    // A missing page is a failure: the shell would open the browser on an error page.
    if (::GetFileAttributesA(helpFilePath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    const auto open = [](const std::string& target, const char* asClass) {
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = SEE_MASK_FLAG_NO_UI | (asClass != nullptr ? SEE_MASK_CLASSNAME : 0);
        info.hwnd = AfxGetMainWnd();
        info.lpVerb = "open";
        info.lpFile = target.c_str();
        info.lpClass = asClass;
        info.nShow = SW_SHOWNORMAL;
        return ::ShellExecuteExA(&info) != FALSE && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
    };
    // The address with the dialog's section first. Wine refuses a file: address with an anchor
    // ("file not found"), and a prefix may know no program for .html files at all, while the
    // class of HTML files still names the browser: the address goes there next, anchor and
    // all; then the page without its anchor, then the page's own path.
    const std::string section = HelpFileUrl(helpFilePath, context);
    return open(section, nullptr) || open(section, "htmlfile") ||
           open(HelpPageUrl(helpFilePath), nullptr) || open(helpFilePath, nullptr);
}

}  // namespace quillet
