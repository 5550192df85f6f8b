#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/code_page.h"
#include "core/name_list.h"
#include "texts/text_id.h"

namespace quillet {

class FileSystem;
struct ListedEntry;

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

    // The current entry's kind, as the file system gave it.
    [[nodiscard]] EntryKind GetKind() const noexcept;

    // Back to before the first entry, for a second walk over the same names.
    void Rewind() noexcept;
    // Adds a name that came into the folder after it was listed, in its place by name: the
    // output script that the run itself created there.
    void Insert(std::string_view name);

    // The warning for the current entry by TextRefusal: its full path (the folder's absolute
    // path and its name) holds a control byte, or either cannot be spelled in the system's code
    // page. Nothing for the usual entry, at the cost of a few flags.
    [[nodiscard]] std::optional<TextId> CurrentRefusal() const;
    // False when no entry can be refused: the listing's names and the folder's path hold nothing
    // the rule refuses, as in nearly every folder.
    [[nodiscard]] bool MayRefuse() const noexcept;

private:
    FileSystem& m_fileSystem;
    CodePage m_codePage;
    NameList m_names;
    std::string m_root;
    bool m_rootHoldsControlByte = false;
    bool m_rootUnspellable = false;
    bool m_rootEndsInSeparator = false;
    char m_separator = '/';
    std::size_t m_next = 0;
    std::size_t m_current = 0;
    bool m_open = false;
};

// Inline: a run asks these for every entry, once to check it and once to write it.
inline bool FolderListing::FindNextFile() {
    if (!m_open) {
        return false;
    }
    m_current = m_next;
    m_next = m_current + 1;
    return m_next < m_names.Size();
}

inline std::string_view FolderListing::GetFileNameView() const noexcept {
    return m_open ? m_names[m_current] : std::string_view{};
}

inline EntryKind FolderListing::GetKind() const noexcept {
    return m_open ? m_names.KindAt(m_current) : EntryKind::kOther;
}

inline bool FolderListing::MayRefuse() const noexcept {
    return m_rootHoldsControlByte || m_rootUnspellable || m_names.AnyHoldsControlByte() ||
           !m_names.UnspellableNames().empty();
}

}  // namespace quillet
