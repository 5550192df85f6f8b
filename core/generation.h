#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/entry_source.h"
#include "core/script_check.h"
#include "texts/text_id.h"

namespace quillet {

class FileSystem;
class Prompter;

// The four texts a run consumes, byte strings exactly as the front end holds them. Header and
// footer are written byte for byte (the dialog's lines end in CR LF).
struct GenerationSettings {
    std::string m_strBaseScript;    // path of the base script file
    std::string m_strTargetFolder;  // the folder to list; also the value of <TARGET_FOLDER>
    std::string m_strHeader;
    std::string m_strFooter;
};

// Where a dry run hands each entry it would expand, in order, instead of writing its copy.
class DryRunReport {
public:
    DryRunReport() = default;
    DryRunReport(const DryRunReport&) = delete;
    DryRunReport& operator=(const DryRunReport&) = delete;
    DryRunReport(DryRunReport&&) = delete;
    DryRunReport& operator=(DryRunReport&&) = delete;
    virtual ~DryRunReport() = default;

    virtual void Entry(const SourceEntry& entry) = 0;
    // Every entry has been reported; what the run says next comes after them.
    virtual void Finish() {}
};

// The checks before the run (ScriptCheck), for a front end that shows what they find.
struct RunCheck {
    std::string_view baseScriptName;  // how the findings name the base script's lines
    std::string_view headerName;
    std::string_view footerName;
    // Any finding refuses the run, with nothing written and an output it would replace kept.
    bool strict = false;
    // Called once with what the check found, when it found anything: before the header is
    // written wherever the entries can be walked twice for nothing (a folder's names, a list)
    // or the output cannot be taken back, otherwise before the output takes its name.
    std::function<void(const std::vector<Finding>& findings)> show;
};

// Everything a run needs from outside.
struct RunEnvironment {
    Prompter& prompter;
    FileSystem& fileSystem;
    CodePage codePage;
    // The largest base script the run will hold in memory (what the process can still get; see
    // platform::AvailableMemoryBytes): a larger one ends the run before anything is allocated
    // rather than letting it be killed.
    std::uint64_t memoryLimit;
    // The entries to expand; empty, as in the dialog, for every entry. An entry left out adds
    // nothing to the script, and its name is not refused for holding a control character.
    EntryFilter includeEntry{};
    // Where the entries come from: the target folder's own, as in the dialog, its whole tree,
    // or a list.
    EntryChoice entries{};
    // A dry run when given: every check of a real run is made, but nothing is asked, no output
    // is opened, and each entry goes to the report instead of into a copy. A dry run that gets
    // through ends without a message.
    DryRunReport* dryRun = nullptr;
    // The checks before the run, when given; the run writes the same bytes with them.
    const RunCheck* check = nullptr;
};

// What a run came to. A cancelled run names the warning it stopped on, when it stopped on one;
// the person's own cancel, a failed read or write and a base script too large for memory show
// none.
struct RunOutcome {
    enum Result : std::uint8_t { kGenerated, kCancelled };

    Result result = kCancelled;
    std::optional<TextId> warning;

    [[nodiscard]] bool Generated() const noexcept { return result == kGenerated; }
    bool operator==(const RunOutcome&) const = default;
};

// One generation run: asks for the output path (and before overwriting), then writes the
// header, one expanded copy of the base script per entry of the target folder, the footer, and
// reports the outcome in a message box. Every failure ends in the one cancellation message with
// both files closed. The current directory is left at the target folder once it was entered.
RunOutcome GenerateScript(const GenerationSettings& settings, const RunEnvironment& environment);

}  // namespace quillet
