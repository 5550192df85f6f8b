#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/code_page.h"
#include "core/name_list.h"
#include "texts/text_id.h"

namespace quillet {

class EntryList;
class FileSystem;

// Which folder entries a run expands: true for a name to expand. An empty filter takes every
// entry.
using EntryFilter = std::function<bool(std::string_view name)>;

// Where a run's entries come from. The target folder's own entries, sub-folders among them, as
// the window has always listed them.
struct FolderEntries {};
// The target folder and all its sub-folders, depth first; only entries that are no folder are
// expanded, and links to folders are not followed.
struct TreeEntries {};
// The paths of a list, each in its own folder, which is the value of <TARGET_FOLDER>; the target
// folder is not used.
struct ListEntries {
    const EntryList* list = nullptr;
};
using EntryChoice = std::variant<FolderEntries, TreeEntries, ListEntries>;

// Why a run will not expand its entries: the folder cannot be read, or a text it would put into
// a copy holds a control byte or cannot be spelled in the system's code page. `path` is what the
// warning concerns, as the run would have written it: the folder, or the entry's full path;
// `reason` is the system's, where a failed operation caused the refusal (UTF-8, or empty).
struct Refusal {
    TextId warning{};
    std::string path;
    std::string reason;

    bool operator==(const Refusal&) const = default;
};

// The warning for a text that the run would put into a copy, or nothing. A control byte is
// refused first: a line feed in a path would start a command of its own. A name the code page
// cannot spell would reach the script as a look-alike that names another file, or none.
std::optional<TextId> TextRefusal(bool holdsControlByte, bool unspellable) noexcept;

// One entry as a source hands it over; the views last until the source moves on.
struct SourceEntry {
    std::string_view folderText;  // the value of <TARGET_FOLDER>
    std::string_view directory;   // what the full path begins with, its separator included
    std::string_view name;
    EntryKind kind = EntryKind::kOther;

    [[nodiscard]] std::string FullPath() const;
};

// The entries of one run, in the order they are expanded, each checked by TextRefusal before it
// is handed over, or the refusal that ends them. A run reads its source ahead of writing (a
// mistyped folder or a refused name then costs no file), then walks it once more as it writes.
class EntrySource {
public:
    enum class Step : std::uint8_t { kEntry, kDone, kRefused };

    EntrySource() = default;
    EntrySource(const EntrySource&) = delete;
    EntrySource& operator=(const EntrySource&) = delete;
    EntrySource(EntrySource&&) = delete;
    EntrySource& operator=(EntrySource&&) = delete;
    virtual ~EntrySource() = default;

    // True for a source that is cheaper to check as it is written than ahead (a tree is read a
    // second time to be checked first): when the output can be taken back after a refusal, it
    // is read only once.
    [[nodiscard]] virtual bool ChecksAsItGoes() const noexcept { return false; }

    // Reads what must be read before anything is written and checks it, every entry unless
    // `checkEverything` is false for a source that checks as it goes. Leaves the current
    // directory as it found it; the refusal, or nothing.
    virtual std::optional<Refusal> ReadAhead(bool checkEverything) = 0;
    // The output was created at `outputPath` after the source was read: a new file in the
    // listed folder is one of its entries, as it would be for a listing made now.
    virtual std::optional<Refusal> TakeInNewOutput(const std::string& /*outputPath*/) {
        return std::nullopt;
    }
    // Makes the target folder the current directory, where every run has left it; a folder
    // that can no longer be entered is refused.
    virtual std::optional<Refusal> EnterTargetFolder() { return std::nullopt; }

    // Moves to the next entry to expand. After kRefused, Refused() tells why; the source is over.
    virtual Step Next() = 0;
    // Back to before the first entry, for another walk over the same entries.
    virtual void Rewind() = 0;
    // True when another walk costs no reading: the source holds its entries once it has read
    // them (a folder's names, a list), where a tree is read again.
    [[nodiscard]] virtual bool HoldsEntries() const noexcept { return false; }

    [[nodiscard]] const SourceEntry& Entry() const noexcept { return m_entry; }
    [[nodiscard]] const Refusal& Refused() const noexcept { return m_refusal; }

protected:
    Step Refuse(TextId warning, std::string path, std::string reason = {});
    Step Refuse(Refusal refusal);
    // Field by field: an entry built on the stack and copied over would stall on every field
    // the copy reads back before it is stored, once a name.
    Step Hand(std::string_view folderText, std::string_view directory, std::string_view name,
              EntryKind kind) noexcept {
        m_entry.folderText = folderText;
        m_entry.directory = directory;
        m_entry.name = name;
        m_entry.kind = kind;
        return Step::kEntry;
    }

    SourceEntry m_entry;
    Refusal m_refusal;
};

// The source for a run's entries; `targetFolder` is the folder as typed, which <TARGET_FOLDER>
// becomes. The filter and the file system must outlive the source.
std::unique_ptr<EntrySource> MakeEntrySource(const EntryChoice& choice,
                                             std::string_view targetFolder,
                                             const EntryFilter& filter, FileSystem& fileSystem,
                                             CodePage codePage);

// The entries a run would expand now, in its order, handed to `visit`, or the refusal the run
// would stop on: read and checked as a run reads and checks them, with nothing written, nothing
// asked, and the current directory as it was.
std::optional<Refusal> VisitEntries(EntrySource& source,
                                    const std::function<void(const SourceEntry&)>& visit);

}  // namespace quillet
