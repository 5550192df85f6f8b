#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/folder_listing.h"
#include "texts/text_id.h"

namespace quillet {

class EntryList;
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
    // The target folder and all its sub-folders, depth first (see FolderTreeWalk): only entries
    // that are no folder are expanded, and every text of the tree is checked before the header
    // is written.
    bool recursive = false;
    // When given, the entries are the list's paths instead of the target folder's, each with its
    // own folder as the value of <TARGET_FOLDER>; the target folder is not used.
    const EntryList* entryList = nullptr;
    // A dry run when given: every check of a real run is made, but nothing is asked, no output
    // is opened, and instead of expanding, each entry's full path is handed here in order. A
    // dry run that gets through ends without a message.
    std::function<void(std::string_view fullPath)> preview{};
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
