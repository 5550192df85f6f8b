#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ascii.h"
#include "core/code_page.h"
#include "core/name_list.h"

namespace quillet {

class FileSystem;
struct ListedEntry;

// Which folder entries a run expands: true for a name to expand. An empty filter takes every
// entry.
using EntryFilter = std::function<bool(std::string_view name)>;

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
