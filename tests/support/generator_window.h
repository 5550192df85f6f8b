#pragma once

// The main dialog as the program shows it, for suites that drive it on the Qt backend: the
// application object with its fakes, a temporary folder, and the dialog made and shown.
#include <QtTest>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/dialog/module_resources.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/module.h"
#include "platform/qt/win_app.h"
#include "res/resource.h"
#include "support/dialog_fakes.h"
#include "support/temp_dir.h"
#include "ui/generator_dlg.h"

namespace quillet::testing {

class GeneratorWindow {
protected:
    // Once per suite: the program's resources and fonts, and where the suite started.
    void PrepareSuite() {
        SetModuleResources(&res::Resources());
        InstallFontSubstitutions();
        m_startDirectory = std::filesystem::current_path();
    }

    // Before each case: a new application, fakes, folder and shown dialog.
    [[nodiscard]] bool OpenWindow() {
        m_app = std::make_unique<CWinApp>();
        m_app->SetModulePath("/opt/tools/gen2.bin");
        m_app->m_memoryLimit = [] { return std::uint64_t{1} << 30U; };
        m_fakes = std::make_unique<Fakes>(*m_app);
        m_dir = std::make_unique<TempDir>();
        m_dialog = std::make_unique<CGeneratorDlg>();
        m_app->m_pMainWnd = m_dialog.get();
        if (!m_dialog->Create()) {
            return false;
        }
        m_dialog->Window().show();
        return QTest::qWaitForWindowActive(&m_dialog->Window());
    }

    // After each case: everything gone again, and the run's current directory given back.
    void CloseWindow() {
        m_dialog.reset();
        m_fakes.reset();
        m_app.reset();
        std::filesystem::current_path(m_startDirectory);
        m_dir.reset();
    }

    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<Fakes> m_fakes;
    std::unique_ptr<CGeneratorDlg> m_dialog;
    std::unique_ptr<TempDir> m_dir;
    std::filesystem::path m_startDirectory;
};

}  // namespace quillet::testing
