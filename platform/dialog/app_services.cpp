/*
 * Holds the application object's replaceable services and the names derived from the executable's
 * path. The constructor takes the picker, help and message-box services, and the setters swap any
 * of them later. The accessors dereference the held pointer without a check, so each service must
 * be non-null when asked for. The file system alone is built lazily from m_codePage unless one was
 * put in.
 */
#include "platform/dialog/app_services.h"

#include "platform/module_names.h"
#include "platform/system_file_system.h"

namespace quillet {

ApplicationServices::ApplicationServices(std::unique_ptr<FilePickerService> pickers,
                                         std::unique_ptr<HelpViewer> help,
                                         std::unique_ptr<MessageBoxPresenter> messageBoxes) noexcept
    : m_pickers(std::move(pickers)),
      m_help(std::move(help)),
      m_messageBoxes(std::move(messageBoxes)) {}

ApplicationServices::~ApplicationServices() = default;

void ApplicationServices::SetModulePath(const std::string& modulePath) {
    // The names use m_codePage as it is at this call; changing the code page later does not redo
    // them.
    const platform::ModuleNames names = platform::NamesFromModulePath(modulePath, m_codePage);
    m_pszExeName = names.exeName;
    m_pszAppName = names.appTitle;
    // Each form has its page, named like the program with the form's suffix before ".html":
    // quillet.html and quillet.en.html.
    m_pszHelpFilePath = names.helpFilePath;
    const std::string_view suffix = ActiveTexts().helpPageSuffix;
    if (constexpr std::string_view kPage = ".html";
        !suffix.empty() && m_pszHelpFilePath.ends_with(kPage)) {
        m_pszHelpFilePath.insert(m_pszHelpFilePath.size() - kPage.size(), suffix);
    }
}

FilePickerService& ApplicationServices::FilePickers() {
    return *m_pickers;
}

HelpViewer& ApplicationServices::Help() {
    return *m_help;
}

MessageBoxPresenter& ApplicationServices::MessageBoxes() {
    return *m_messageBoxes;
}

FileSystem& ApplicationServices::GetFileSystem() {
    // Made on first use: the code page is known only once the program has started.
    if (m_fileSystem == nullptr) {
        // Built once and then kept. A file system given to SetFileSystem is used instead, and
        // SetFileSystem(nullptr) makes the next call build the system one again.
        m_fileSystem = platform::MakeSystemFileSystem(m_codePage);
    }
    return *m_fileSystem;
}

void ApplicationServices::SetFilePickers(std::unique_ptr<FilePickerService> pickers) {
    // Replacing a service frees the previous one, so references obtained from FilePickers() and
    // the other accessors before the swap no longer hold.
    m_pickers = std::move(pickers);
}

void ApplicationServices::SetHelpViewer(std::unique_ptr<HelpViewer> viewer) {
    m_help = std::move(viewer);
}

void ApplicationServices::SetMessageBoxPresenter(std::unique_ptr<MessageBoxPresenter> presenter) {
    m_messageBoxes = std::move(presenter);
}

void ApplicationServices::SetFileSystem(std::unique_ptr<FileSystem> fileSystem) {
    m_fileSystem = std::move(fileSystem);
}

}  // namespace quillet
