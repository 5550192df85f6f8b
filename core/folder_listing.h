#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"

namespace quillet {

class FileSystem;
struct ListedEntry;

// What a folder entry is, as far as a walk through sub-folders needs to know: a folder is
// walked; a symbolic link to a folder is neither walked (a loop, or a way out of the tree, must
// not change the script) nor expanded; everything else is an entry to expand.
enum class EntryKind : std::uint8_t { kOther, kFolder, kLinkToFolder };

// Which folder entries a run expands: true for a name to expand. An empty filter takes every
// entry.
using EntryFilter = std::function<bool(std::string_view name)>;

// The names of one folder, packed into a single buffer: a folder can hold a million entries,
// and a string object per name would cost several times the names themselves.
class NameList {
public:
    void Add(std::string_view name, EntryKind kind = EntryKind::kOther);
    void Clear() noexcept;
    // Room for about `names` names of `bytes` bytes in all, for a lister that knows the size of
    // the folder: the buffers then grow without copying what they hold (and touching memory
    // twice) on the way.
    void Reserve(std::size_t names, std::size_t bytes);
    [[nodiscard]] std::size_t Size() const noexcept { return m_entries.size(); }
    [[nodiscard]] std::string_view operator[](std::size_t index) const noexcept;
    // The kind the lister gave with the name (kOther when it gave none).
    [[nodiscard]] EntryKind KindAt(std::size_t index) const noexcept;

    // A name that the system's code page cannot spell exactly, added as the look-alike that the
    // system would give (its characters replaced), and remembered as such.
    void AddUnspellable(std::string_view lookAlike, EntryKind kind = EntryKind::kOther);
    // True when the name at `index` was added by AddUnspellable.
    [[nodiscard]] bool UnspellableAt(std::size_t index) const;
    // The listed folder's own path cannot be spelled in the code page.
    void MarkFolderUnspellable() noexcept { m_folderUnspellable = true; }
    [[nodiscard]] bool FolderUnspellable() const noexcept { return m_folderUnspellable; }
    // The look-alikes of the names added by AddUnspellable since the last Clear.
    [[nodiscard]] const std::vector<std::string>& UnspellableNames() const noexcept {
        return m_unspellable;
    }

    // True when any name added since the last Clear holds a byte that HoldsControlByte flags:
    // noted while the names are added, so a clean listing is never walked again for it.
    [[nodiscard]] bool AnyHoldsControlByte() const noexcept { return m_anyControlByte; }

    // Orders the names byte by byte, with a-z taken as A-Z; names equal that way are ordered by
    // their plain bytes.
    void SortByName();

private:
    struct Entry {
        std::uint64_t key;  // while sorting: eight case-folded bytes of the name, as one number
        std::size_t begin;  // where the name's kind, length and bytes are stored in m_bytes
    };

    [[nodiscard]] std::string_view NameAt(std::size_t begin) const noexcept;
    // Orders [first, last) by key alone.
    static void SortByKey(std::vector<Entry>::iterator first, std::vector<Entry>::iterator last);
    // Where the names of [first, last), which share their first `depth` bytes when folded,
    // stop sharing them: `depth` or more.
    [[nodiscard]] std::size_t SharedFoldedPrefix(std::vector<Entry>::const_iterator first,
                                                 std::vector<Entry>::const_iterator last,
                                                 std::size_t depth) const noexcept;

    std::string m_bytes;           // every name after its kind and length, back to back
    std::vector<Entry> m_entries;  // in listing order, then in name order
    bool m_anyControlByte = false;
    std::vector<std::string> m_unspellable;  // rare: kept apart, at no cost to the others
    bool m_folderUnspellable = false;
};

// True when `left` sorts before `right` in the listing's order (see NameList::SortByName).
bool NameLess(std::string_view left, std::string_view right) noexcept;

// The title of a name: the bytes before its last '.' (found character by character), or the
// whole name when it has none; at most 255 bytes, 254 when the 255th byte would begin a
// double-byte character. A lead byte that is the name's last byte is never part of it.
std::string FileTitle(std::string_view name, CodePage codePage);
// The same title, as the part of `name` it is.
std::string_view FileTitleOf(std::string_view name, CodePage codePage) noexcept;

// The full path of an entry: the listed folder's absolute path, then `separator` unless that
// path already ends in a '/' or `separator` character (the root directory), then the name.
std::string FullPath(std::string_view root, std::string_view name, CodePage codePage,
                     char separator = '/');

// True when the name holds a byte 0x01-0x1F or 0x7F: copied into a script, a line feed or a
// carriage return in a name would start a command of its own.
bool HoldsControlByte(std::string_view name) noexcept;

// The enumeration of the current directory that the generation run walks, in the manner of
// the original folder enumerator: FindFile opens it and fetches the first entry;
// FindNextFile makes the fetched entry current and tells whether another one follows, so the
// last entry becomes current in the call that returns false and is still to be visited.
class FolderListing {
public:
    enum class Opening { kEntries, kNoEntries, kFailed };

    FolderListing(FileSystem& fileSystem, CodePage codePage);

    // Lists the current directory whole, sorts it unless the file system keeps the system's
    // order, and takes the directory's absolute path as
    // the root of every full path. kFailed when the folder cannot be read or its path cannot
    // be had: the listing then has no entries, and the caller reports it.
    Opening FindFile();
    bool FindNextFile();

    [[nodiscard]] std::string GetFileName() const;
    [[nodiscard]] std::string GetFilePath() const;
    [[nodiscard]] std::string GetFileTitle() const;
    // The current entry's name without a copy, valid until the listing changes.
    [[nodiscard]] std::string_view GetFileNameView() const noexcept;
    // The current entry's name, full path and title, written over `entry`'s texts: a long
    // listing then costs no allocation per entry once the texts have grown long enough.
    void GetListedEntry(ListedEntry& entry) const;

    // The listed folder's absolute path with the separator that full paths put after it: what
    // every full path begins with.
    [[nodiscard]] std::string Directory() const;

    // True when a text that the run would put into the script holds a control byte: a name
    // that `included` takes ("." and ".." are never expanded), or, as soon as any name is
    // taken, the folder's absolute path, which every full path begins with. A name the run
    // will not expand never reaches the script.
    [[nodiscard]] bool AnyTextHoldsControlByte(const EntryFilter& included = {}) const;
    // True when a text that the run would put into the script cannot be spelled in the system's
    // code page (see NameList::AddUnspellable): a name that `included` takes, or, as soon as any
    // name is taken, the folder's own path.
    [[nodiscard]] bool AnyTextUnspellable(const EntryFilter& included = {}) const;
    // The listed folder's own path cannot be spelled in the system's code page.
    [[nodiscard]] bool FolderPathUnspellable() const noexcept {
        return m_names.FolderUnspellable();
    }

private:
    FileSystem& m_fileSystem;
    CodePage m_codePage;
    NameList m_names;
    std::string m_root;
    bool m_rootEndsInSeparator = false;
    char m_separator = '/';
    std::size_t m_next = 0;
    std::size_t m_current = 0;
    bool m_open = false;
};

}  // namespace quillet
