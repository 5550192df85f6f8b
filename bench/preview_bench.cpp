// The time from asking for a preview to its dialog filled and on screen, over a folder of many
// entries (100,000 unless QUILLET_PREVIEW_ENTRIES says otherwise): the core's dry run, the text
// of the list, and the dialog made, filled and shown. The folder is made once under
// QUILLET_PREVIEW_FOLDER (default: a folder in the system's temporary folder) and kept for the
// next run. Prints the median of seven rounds, the median of their dry runs alone, and each
// round, in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/default_texts.h"
#include "core/prompter.h"
#include "gui/win_app.h"
#include "platform/dialog/module.h"
#include "platform/dialog/module_resources.h"
#include "res/resource.h"
#include "texts/texts.h"
#include "ui/preview.h"
#include "ui/preview_dlg.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QApplication>
#include <QWidget>
#endif

namespace quillet {
namespace {

std::string Environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// The folder with `count` drawings, made when it does not hold them yet.
std::string DrawingsFolder(std::size_t count) {
    const std::filesystem::path folder =
        Environment("QUILLET_PREVIEW_FOLDER",
                    (std::filesystem::temp_directory_path() / "quillet-preview-bench").string()) +
        "-" + std::to_string(count);
    if (!std::filesystem::exists(folder / "done")) {
        std::filesystem::create_directories(folder / "dwg");
        for (std::size_t index = 0; index < count; ++index) {
            std::ofstream(folder / "dwg" / ("drawing-" + std::to_string(index) + ".dwg"));
        }
        std::ofstream(folder / "plot.scr") << "OPEN \"<TARGET_FILEPATH>\"\r\n";
        std::ofstream(folder / "done");
    }
    return folder.string();
}

// Shows the dialog and lets it paint once.
void Show(CPreviewDlg& dialog) {
#ifdef _WIN32
    ::ShowWindow(dialog.GetSafeHwnd(), SW_SHOW);
    ::UpdateWindow(dialog.GetSafeHwnd());
#else
    dialog.GetSafeHwnd()->show();
    QApplication::processEvents();
#endif
}

// The preview asks nothing; a run's environment names a prompter all the same.
class NoPrompter final : public Prompter {
public:
    std::optional<std::string> PromptSavePath() override { return std::nullopt; }
    int ShowMessageBox(std::string_view /*text*/, unsigned /*type*/) override { return IDOK; }
};

class PreviewBenchApp final : public CWinApp {
public:
    bool InitInstance() override {
        SetModuleResources(&res::Resources());
        m_memoryLimit = [] { return std::uint64_t{1} << 30U; };
        const auto count =
            static_cast<std::size_t>(std::stoul(Environment("QUILLET_PREVIEW_ENTRIES", "100000")));
        const std::string folder = DrawingsFolder(count);
        const char separator = std::filesystem::path::preferred_separator == '\\' ? '\\' : '/';
        const GenerationSettings settings{folder + separator + "plot.scr",
                                          folder + separator + "dwg", std::string(kDefaultHeader),
                                          std::string(kDefaultFooter)};
        std::vector<double> rounds;
        std::vector<double> runs;
        std::size_t shown = 0;
        for (int round = 0; round < 7; ++round) {
            const auto start = std::chrono::steady_clock::now();
            const Preview preview =
                PreviewRun(settings, {m_unused, GetFileSystem(), m_codePage, m_memoryLimit()},
                           "header", "footer");
            const auto listed = std::chrono::steady_clock::now();
            CPreviewDlg dialog(preview);
            dialog.Create();
            Show(dialog);
            const auto end = std::chrono::steady_clock::now();
            rounds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            runs.push_back(std::chrono::duration<double, std::milli>(listed - start).count());
            shown = preview.count;
            dialog.EndDialog(IDOK);
        }
        const auto median = [](std::vector<double> values) {
            std::ranges::sort(values);
            return values[values.size() / 2];
        };
        std::printf(
            "preview of %zu entries (%zu listed): median %.0f ms, of which the dry run "
            "%.0f ms; rounds:",
            count, shown, median(rounds), median(runs));
        for (const double milliseconds : rounds) {
            std::printf(" %.0f", milliseconds);
        }
        std::printf("\n");
        // Before the program ends without its run-time library's clean-up (Windows).
        std::fflush(stdout);
        return false;
    }

private:
    NoPrompter m_unused;
};

}  // namespace
}  // namespace quillet

int main(int argc, char** argv) {
    quillet::PreviewBenchApp app;
    return quillet::AfxWinMain(argc, argv);
}
