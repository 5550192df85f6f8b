#include "core/folder_tree.h"

#include "core/file_system.h"

namespace quillet {

FolderTreeWalk::FolderTreeWalk(FileSystem& fileSystem, CodePage codePage, std::string_view root)
    : m_fileSystem(fileSystem),
      m_codePage(codePage),
      m_separator(fileSystem.PathSeparator()),
      m_root(root) {}

bool FolderTreeWalk::Enter(std::string_view name, bool sorted) {
    if (m_depth == 0) {
        // The root's full path as every full path begins with it: a separator unless the root
        // already ends in one (the root directory, a drive's root).
        m_directory = FullPath(m_root, "", m_codePage, m_separator);
    } else {
        m_directory.append(name);
        m_directory.push_back(m_separator);
    }
    if (m_frames.size() == m_depth) {
        m_frames.emplace_back();
    }
    Frame& frame = m_frames[m_depth];
    frame.names.Clear();
    frame.next = 0;
    frame.directoryLength = m_directory.size();
    frame.directoryHoldsControlByte =
        (m_depth > 0 && m_frames[m_depth - 1].directoryHoldsControlByte) ||
        HoldsControlByte(m_depth == 0 ? std::string_view(m_directory) : name);
    ++m_depth;
    ++m_folderSerial;
    if (!m_fileSystem.ListFolder(m_directory, frame.names)) {
        return false;
    }
    if (sorted && !m_fileSystem.KeepsListingOrder()) {
        frame.names.SortByName();
    }
    return true;
}

void FolderTreeWalk::Leave() {
    --m_depth;
    if (m_depth > 0) {
        m_directory.resize(m_frames[m_depth - 1].directoryLength);
        ++m_folderSerial;
    }
}

// A look-alike counts where the run would use the name: a folder it descends into, or an entry
// the filter takes. A link to a folder is never followed, so its name goes nowhere.
bool FolderTreeWalk::UnspellableAndUsed(const NameList& names, std::size_t index,
                                        const EntryFilter& included) {
    const EntryKind kind = names.KindAt(index);
    return kind != EntryKind::kLinkToFolder && names.UnspellableAt(index) &&
           (kind == EntryKind::kFolder || !included || included(names[index]));
}

FolderTreeWalk::Step FolderTreeWalk::Next() {
    if (!m_started) {
        m_started = true;
        if (!Enter({}, true)) {
            m_depth = 0;
            return Step::kFailed;
        }
    }
    while (m_depth > 0) {
        Frame& frame = m_frames[m_depth - 1];
        if (frame.next == frame.names.Size()) {
            Leave();
            continue;
        }
        const std::size_t index = frame.next++;
        switch (frame.names.KindAt(index)) {
            case EntryKind::kFolder:
                if (frame.names.UnspellableAt(index)) {
                    m_depth = 0;
                    return Step::kUnspellable;
                }
                // The name is copied: the new frame may move the one that holds it.
                if (!Enter(std::string(frame.names[index]), true)) {
                    m_depth = 0;
                    return Step::kFailed;
                }
                break;
            case EntryKind::kLinkToFolder:
                break;
            case EntryKind::kOther:
                m_current = index;
                return Step::kEntry;
        }
    }
    return Step::kDone;
}

std::string_view FolderTreeWalk::Name() const noexcept {
    return m_depth > 0 ? m_frames[m_depth - 1].names[m_current] : std::string_view{};
}

bool FolderTreeWalk::CurrentHoldsControlByte() const {
    if (m_depth == 0) {
        return false;
    }
    const Frame& frame = m_frames[m_depth - 1];
    return frame.directoryHoldsControlByte ||
           (frame.names.AnyHoldsControlByte() && HoldsControlByte(frame.names[m_current]));
}

bool FolderTreeWalk::CurrentUnspellable() const {
    return m_depth > 0 && m_frames[m_depth - 1].names.UnspellableAt(m_current);
}

bool FolderTreeWalk::AnyTextHoldsControlByte(const EntryFilter& included, bool& failed) {
    failed = false;
    m_sawUnspellable = false;
    m_started = true;
    if (!Enter({}, false)) {
        failed = true;
        m_depth = 0;
        return false;
    }
    while (m_depth > 0) {
        Frame& frame = m_frames[m_depth - 1];
        // Most folders hold no such byte at all: their names are then only looked at for
        // sub-folders.
        const bool suspect = frame.directoryHoldsControlByte || frame.names.AnyHoldsControlByte();
        if (frame.next == frame.names.Size()) {
            Leave();
            continue;
        }
        const std::size_t index = frame.next++;
        const EntryKind kind = frame.names.KindAt(index);
        if (UnspellableAndUsed(frame.names, index, included)) {
            m_sawUnspellable = true;
            continue;
        }
        if (kind == EntryKind::kFolder) {
            if (!Enter(std::string(frame.names[index]), false)) {
                failed = true;
                m_depth = 0;
                return false;
            }
            continue;
        }
        if (kind == EntryKind::kOther && suspect) {
            const std::string_view name = frame.names[index];
            if ((frame.directoryHoldsControlByte || HoldsControlByte(name)) &&
                (!included || included(name))) {
                m_depth = 0;
                return true;
            }
        }
    }
    return false;
}

}  // namespace quillet
