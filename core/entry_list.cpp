/*
 * Reads a list of paths into one shared string of absolute paths plus, for each entry, four
 * offsets into it; the accessors below cut their views out of that string with those offsets. Read
 * checks each line that ForEachListLine hands over, stops at the first refused line, and leaves
 * the list empty on a refusal. Views last only until the next Read.
 */
#include "core/entry_list.h"

#include "core/ascii.h"
#include "core/file_system.h"
#include "core/folder_listing.h"

namespace quillet {

namespace {

// Where the last separator that is a character of its own stands, or npos.
std::size_t LastSeparator(std::string_view path, CodePage codePage, char separator) {
    std::size_t last = std::string_view::npos;
    // Walking by character keeps the second byte of a double-byte character, which can equal '\\',
    // from counting as a separator; a later separator overwrites an earlier one, so the last wins.
    WalkCharacters(path, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && (path[position] == '/' || path[position] == separator)) {
            last = position;
        }
    });
    return last;
}

}  // namespace

std::optional<EntryList::Refusal> EntryList::Read(std::string_view text, FileSystem& fileSystem,
                                                  CodePage codePage) {
    m_paths.clear();
    m_entries.clear();
    const char separator = fileSystem.PathSeparator();
    std::optional<Refusal> refusal;
    std::string path;
    std::string absolute;
    ForEachListLine(text, [&](std::string_view line, std::size_t number) {
        // A line that held nothing but a pair of quotes arrives here empty.
        if (line.empty() || line.find('\0') != std::string_view::npos) {
            refusal = Refusal{Problem::kNotAPath, number};
            return false;
        }
        if (HoldsControlByte(line)) {
            refusal = Refusal{Problem::kControlCharacter, number};
            return false;
        }
        path.assign(line);
        if (!fileSystem.AbsolutePath(path, absolute)) {
            refusal = Refusal{Problem::kMissing, number};
            return false;
        }
        // The current directory goes into the path as well.
        if (HoldsControlByte(absolute)) {
            refusal = Refusal{Problem::kControlCharacter, number};
            return false;
        }
        if (!fileSystem.Exists(absolute)) {
            refusal = Refusal{Problem::kMissing, number};
            return false;
        }
        // The name begins after the last separator that is a character of its own.
        const std::size_t lastSeparator = LastSeparator(absolute, codePage, separator);
        // No separator, or one at the very end, as in "/" or "D:\", leaves no name.
        if (lastSeparator == std::string::npos || lastSeparator + 1 == absolute.size()) {
            // A root has no name of its own to expand.
            refusal = Refusal{Problem::kNotAPath, number};
            return false;
        }
        // The folder text keeps its separator only where it is the root's: "/" or "D:\".
        const bool rootFolder = LastSeparator(std::string_view(absolute).substr(0, lastSeparator),
                                              codePage, separator) == std::string_view::npos;
        const std::size_t begin = m_paths.size();
        m_paths.append(absolute);
        // With begin 0, "/home/a.txt" gives nameBegin 6, folderEnd 5 and end 11.
        m_entries.push_back({begin, begin + lastSeparator + 1,
                             begin + lastSeparator + (rootFolder ? 1 : 0), m_paths.size()});
        return true;
    });
    // Clearing here means a refused list has Size() 0 and never holds the lines read before the
    // refusal.
    if (refusal) {
        m_paths.clear();
        m_entries.clear();
    }
    return refusal;
}

std::string_view EntryList::FullPath(std::size_t index) const noexcept {
    // index must be below Size().
    const Entry& entry = m_entries[index];
    return std::string_view(m_paths).substr(entry.begin, entry.end - entry.begin);
}

std::string_view EntryList::Folder(std::size_t index) const noexcept {
    const Entry& entry = m_entries[index];
    return std::string_view(m_paths).substr(entry.begin, entry.folderEnd - entry.begin);
}

std::string_view EntryList::Directory(std::size_t index) const noexcept {
    const Entry& entry = m_entries[index];
    return std::string_view(m_paths).substr(entry.begin, entry.nameBegin - entry.begin);
}

std::string_view EntryList::Name(std::size_t index) const noexcept {
    const Entry& entry = m_entries[index];
    return std::string_view(m_paths).substr(entry.nameBegin, entry.end - entry.nameBegin);
}

}  // namespace quillet
