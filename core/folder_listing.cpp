#include "core/folder_listing.h"

#include <algorithm>
#include <cstring>

#include "core/ascii.h"
#include "core/entry_source.h"
#include "core/file_system.h"
#include "core/listed_entry.h"

namespace quillet {

namespace {

constexpr std::size_t kMaxTitleBytes = 255;

}  // namespace

std::string_view FileTitleOf(std::string_view name, CodePage codePage) noexcept {
    if (codePage == CodePage::None) {
        // Every byte is a character: the last '.' byte ends the title.
        const std::size_t lastDot = name.rfind('.');
        return name.substr(0, std::min(lastDot, kMaxTitleBytes));
    }
    std::size_t end = 0;  // where the walk stopped: a trailing lone lead byte is left out
    std::size_t lastDot = std::string_view::npos;
    std::size_t cap = std::min(name.size(), kMaxTitleBytes);
    WalkCharacters(name, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && name[position] == '.') {
            lastDot = position;
        }
        if (position < kMaxTitleBytes && position + length > kMaxTitleBytes) {
            cap = position;  // the 255-byte limit would split this character
        }
        end = position + length;
    });
    const std::size_t titleEnd = lastDot != std::string_view::npos ? lastDot : end;
    return name.substr(0, std::min(titleEnd, cap));
}

std::string FileTitle(std::string_view name, CodePage codePage) {
    return std::string(FileTitleOf(name, codePage));
}

namespace {

// Only a separator that is the root's last byte counts: a lead byte with no second byte after
// it ends the walk unvisited, and the separator before it must not pass for the root's end, or
// the name would run into the folder's own name. The second byte of a double-byte character
// (0x5C, the byte of '\', in many Shift_JIS characters) is never a separator either.
bool EndsInSeparator(std::string_view root, CodePage codePage, char separator) noexcept {
    bool endsInSeparator = false;
    WalkCharacters(root, codePage, [&](std::size_t position, std::size_t length) {
        endsInSeparator = length == 1 && (root[position] == '/' || root[position] == separator) &&
                          position + 1 == root.size();
    });
    return endsInSeparator;
}

void AssignFullPath(std::string& path, std::string_view root, bool rootEndsInSeparator,
                    char separator, std::string_view name) {
    path.assign(root);
    if (!rootEndsInSeparator) {
        path.push_back(separator);
    }
    path.append(name);
}

}  // namespace

std::string FullPath(std::string_view root, std::string_view name, CodePage codePage,
                     char separator) {
    std::string path;
    path.reserve(root.size() + 1 + name.size());
    AssignFullPath(path, root, EndsInSeparator(root, codePage, separator), separator, name);
    return path;
}

FolderListing::FolderListing(FileSystem& fileSystem, CodePage codePage)
    : m_fileSystem(fileSystem), m_codePage(codePage) {}

FolderListing::Opening FolderListing::FindFile() {
    m_open = false;
    m_names.Clear();
    if (!m_fileSystem.ListCurrentDirectory(m_names) || !m_fileSystem.CurrentDirectory(m_root)) {
        m_names.Clear();
        return Opening::kFailed;
    }
    m_separator = m_fileSystem.PathSeparator();
    m_rootEndsInSeparator = EndsInSeparator(m_root, m_codePage, m_separator);
    m_rootHoldsControlByte = HoldsControlByte(m_root);
    m_rootUnspellable = !m_fileSystem.CanSpellCurrentDirectory();
    if (m_names.Size() == 0) {
        return Opening::kNoEntries;
    }
    if (!m_fileSystem.KeepsListingOrder()) {
        m_names.SortByName();
    }
    m_open = true;
    m_next = 0;
    return Opening::kEntries;
}

std::string FolderListing::GetFileName() const {
    return std::string(GetFileNameView());
}

std::string FolderListing::GetFilePath() const {
    std::string path;
    AssignFullPath(path, m_root, m_rootEndsInSeparator, m_separator, GetFileNameView());
    return path;
}

std::string FolderListing::GetFileTitle() const {
    return FileTitle(GetFileNameView(), m_codePage);
}

void FolderListing::GetListedEntry(ListedEntry& entry) const {
    const std::string_view name = GetFileNameView();
    entry.m_strFileName.assign(name);
    AssignFullPath(entry.m_strFilePath, m_root, m_rootEndsInSeparator, m_separator, name);
    entry.m_strFileTitle.assign(FileTitleOf(name, m_codePage));
}

std::string FolderListing::Directory() const {
    std::string directory = m_root;
    if (!m_rootEndsInSeparator) {
        directory.push_back(m_separator);
    }
    return directory;
}

void FolderListing::Rewind() noexcept {
    m_next = 0;
}

void FolderListing::Insert(std::string_view name) {
    std::size_t index = m_names.Size();
    if (!m_fileSystem.KeepsListingOrder()) {
        // The names are in order: the first one that sorts after the new name.
        std::size_t low = 0;
        while (low < index) {
            const std::size_t middle = low + (index - low) / 2;
            if (NameLess(name, m_names[middle])) {
                index = middle;
            } else {
                low = middle + 1;
            }
        }
    }
    m_names.Insert(index, name);
    m_open = true;
}

std::optional<TextId> FolderListing::CurrentRefusal() const {
    const std::string_view name = GetFileNameView();
    const bool holdsControlByte =
        m_rootHoldsControlByte || (m_names.AnyHoldsControlByte() && HoldsControlByte(name));
    const bool unspellable = m_rootUnspellable || (!m_names.UnspellableNames().empty() &&
                                                   m_names.UnspellableAt(m_current));
    return TextRefusal(holdsControlByte, unspellable);
}

}  // namespace quillet
