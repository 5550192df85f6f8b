#include "platform/qt/win_app.h"

#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/prompter.h"
#include "platform/dialog/module_resources.h"
#include "platform/module_names.h"
#include "platform/qt/dialog.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/help.h"
#include "platform/qt/message_box.h"
#include "platform/system_info.h"
#include "texts/texts.h"

namespace quillet {
namespace {

CDialogBase* DialogOf(const QWidget* widget) {
    return widget != nullptr ? CDialogBase::FromHandle(widget->window()) : nullptr;
}

// Qt aborts when its display cannot be opened; the program ends with one clear line instead.
bool g_startingUp = false;
void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    (void)context;
    if (!g_startingUp) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "quillet: cannot open the display%s%s: no window can be shown\n",
                     display != nullptr ? " " : "", display != nullptr ? display : "");
        std::fflush(stderr);
        ::_exit(1);
    }
}

bool HasDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

std::unique_ptr<FilePickerService> MakeSystemFilePickers() {
    return std::make_unique<QtFilePickerService>();
}

std::unique_ptr<HelpViewer> MakeSystemHelpViewer() {
    return std::make_unique<DesktopHelpViewer>();
}

std::unique_ptr<MessageBoxPresenter> MakeSystemMessageBoxes() {
    return std::make_unique<QtMessageBoxPresenter>();
}

CWinApp::CWinApp()
    : CWinAppBase(MakeSystemFilePickers(), MakeSystemHelpViewer(), MakeSystemMessageBoxes()) {}

HWND CWinApp::ActiveWindow() const {
    QWidget* owner = QApplication::activeModalWidget();
    return owner != nullptr ? owner : QApplication::activeWindow();
}

CDialogBase* CWinApp::ActiveDialog() const {
    CDialogBase* dialog = DialogOf(QApplication::focusWidget());
    if (dialog == nullptr) {
        dialog = DialogOf(QApplication::activeModalWidget());
    }
    if (dialog == nullptr) {
        dialog = DialogOf(QApplication::activeWindow());
    }
    return dialog;
}

std::string CWinApp::ProgramTextToUtf8(std::string_view text) const {
    // The names are shown as they are: the program's texts are UTF-8 here.
    return std::string(text);
}

void CWinApp::BeginWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CWinApp::EndWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

int AfxWinMain(int argc, char** argv) {
    CWinAppBase* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "quillet: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): no "
                     "window can be shown\n");
        return 1;
    }
    // The program reads no command line: Qt is given the program's name alone, so none of its
    // own options (-platform, -style, ...) act either.
    std::string programName = argc > 0 && argv[0] != nullptr ? argv[0] : "quillet";
    int qtArgc = 1;
    std::array<char*, 2> qtArgv{programName.data(), nullptr};
    g_startingUp = true;
    qInstallMessageHandler(StartUpMessages);
    QApplication application(qtArgc, qtArgv.data());
    g_startingUp = false;
    qInstallMessageHandler(nullptr);

    // The person's language, before any text is shown or the help page named.
    const TextTable& form = platform::SystemTexts();
    SetActiveTexts(form);
    SetResourceLanguage(form.windowsLanguage);
    app->m_codePage = platform::CodePageFromLocale();
    app->m_memoryLimit = [] { return platform::AvailableMemoryBytes(); };
    app->SetModulePath(platform::ModulePath(programName));

    InstallFontSubstitutions();
    QApplication::setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 9));
    // The pickers' own texts in the form's language, as every other text of the program; Qt's
    // own are English.
    QTranslator translator;
    if (!form.localeLanguage.empty() &&
        translator.load(
            QLocale(QString::fromUtf8(form.localeLanguage.data(),
                                      static_cast<qsizetype>(form.localeLanguage.size()))),
            QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&translator);
    }
    // The program ends when its dialog ends, not when its last window closes in between.
    QApplication::setQuitOnLastWindowClosed(false);

    if (app->InitInstance()) {
        QApplication::exec();
    }
    return app->ExitInstance();
}

}  // namespace quillet
