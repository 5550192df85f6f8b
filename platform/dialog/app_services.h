#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/file_system.h"
#include "platform/dialog/services.h"
#include "texts/texts.h"

namespace quillet {

// The text shown when the help page cannot be opened, in the Japanese form; the window shows
// the active form's, Text(TextId::kHelpLaunchFailed).
inline constexpr std::string_view kHelpLaunchFailed = texts::Japanese(TextId::kHelpLaunchFailed);

// What the application object holds on every backend: the names taken from the executable's
// path, the locale's character walk, the memory a run may use, and the services every window
// of the program goes through (message boxes, pickers, help, the file system). Tests put fakes
// in their place; the backend's CWinApp supplies the real ones.
class ApplicationServices {
public:
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;
    ApplicationServices(ApplicationServices&&) = delete;
    ApplicationServices& operator=(ApplicationServices&&) = delete;

    // Derives the names from the executable's path (see platform/module_names.h); the help page
    // is the active form's.
    void SetModulePath(const std::string& modulePath);

    FilePickerService& FilePickers();
    HelpViewer& Help();
    MessageBoxPresenter& MessageBoxes();
    // The file system a run writes through; the system's own unless one was put in.
    FileSystem& GetFileSystem();
    void SetFilePickers(std::unique_ptr<FilePickerService> pickers);
    void SetHelpViewer(std::unique_ptr<HelpViewer> viewer);
    void SetMessageBoxPresenter(std::unique_ptr<MessageBoxPresenter> presenter);
    void SetFileSystem(std::unique_ptr<FileSystem> fileSystem);

    std::string m_pszExeName;
    std::string m_pszAppName;
    std::string m_pszHelpFilePath;
    // The character walk of the locale, and the largest base script a run will hold: asked
    // afresh for every run, as what the process can get changes while the window stays open.
    CodePage m_codePage = CodePage::None;
    std::function<std::uint64_t()> m_memoryLimit;

protected:
    ApplicationServices(std::unique_ptr<FilePickerService> pickers,
                        std::unique_ptr<HelpViewer> help,
                        std::unique_ptr<MessageBoxPresenter> messageBoxes) noexcept;
    ~ApplicationServices();

private:
    std::unique_ptr<FilePickerService> m_pickers;
    std::unique_ptr<HelpViewer> m_help;
    std::unique_ptr<MessageBoxPresenter> m_messageBoxes;
    std::unique_ptr<FileSystem> m_fileSystem;
};

// The real services of the backend the program is built with, which every new application
// object starts with.
std::unique_ptr<FilePickerService> MakeSystemFilePickers();
std::unique_ptr<HelpViewer> MakeSystemHelpViewer();
std::unique_ptr<MessageBoxPresenter> MakeSystemMessageBoxes();

}  // namespace quillet
