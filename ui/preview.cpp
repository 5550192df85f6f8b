/*
 * Runs GenerateScript as a dry run for the Preview dialog. A silent prompter stands in for the
 * window's, a collector appends each reported entry to the Preview, and the check hands its
 * findings over. When the run does not generate, everything gathered is dropped, and only the
 * warning is kept, with the path and reason last given to the prompter.
 */
#include "ui/preview.h"

#include "core/prompter.h"

namespace quillet {
namespace {

// A run that asks nothing and shows nothing: the output is never chosen, the messages are kept.
class SilentPrompter final : public Prompter {
public:
    std::optional<std::string> PromptSavePath() override { return std::string(); }
    int ShowMessageBox(std::string_view /*text*/, unsigned /*type*/) override { return IDOK; }
    void ShowWarning(std::string_view /*text*/, std::string_view path,
                     std::string_view reason) override {
        // Each warning overwrites the one before, so only the last path and reason survive.
        m_path.assign(path);
        m_reason.assign(reason);
    }

    [[nodiscard]] const std::string& Path() const { return m_path; }
    [[nodiscard]] const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    std::string m_reason;
};

class PathCollector final : public DryRunReport {
public:
    explicit PathCollector(Preview& preview) : m_preview(preview) {}

    void Entry(const SourceEntry& entry) override {
        m_preview.paths.append(entry.directory).append(entry.name).append("\r\n");
        ++m_preview.count;
    }

private:
    Preview& m_preview;
};

}  // namespace

Preview PreviewRun(const GenerationSettings& settings, RunEnvironment environment,
                   std::string_view headerName, std::string_view footerName) {
    Preview preview;
    SilentPrompter prompter;
    PathCollector collector(preview);
    const RunCheck check{
        settings.m_strBaseScript, headerName, footerName, false,
        [&preview](const std::vector<Finding>& findings) { preview.findings = findings; }};
    // Built from the caller's environment with only the prompter, report and check replaced, so
    // the options' filter and entries still shape the walk.
    RunEnvironment silent{prompter,
                          environment.fileSystem,
                          environment.codePage,
                          environment.memoryLimit,
                          environment.includeEntry,
                          environment.entries,
                          &collector,
                          &check};
    const RunOutcome outcome = GenerateScript(settings, silent);
    if (!outcome.Generated()) {
        preview.cancelled = true;
        // A run that stops may already have collected paths and findings, and none of them is
        // shown then.
        preview.paths.clear();
        preview.count = 0;
        preview.findings.clear();
        if (outcome.warning) {
            preview.refusal = Refusal{*outcome.warning, prompter.Path(), prompter.Reason()};
        }
    }
    return preview;
}

}  // namespace quillet
