#include "core/folder_tree.h"

#include "core/ascii.h"
#include "core/file_system.h"
#include "core/folder_listing.h"

namespace quillet {

FolderTreeWalk::FolderTreeWalk(FileSystem& fileSystem, CodePage codePage, std::string_view root,
                               Order order)
    : m_fileSystem(fileSystem),
      m_codePage(codePage),
      m_order(order),
      m_separator(fileSystem.PathSeparator()),
      m_root(root) {}

bool FolderTreeWalk::Enter(std::string_view name) {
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
    // Every entry below a folder carries the folder's name in its full path.
    frame.directoryHoldsControlByte =
        (m_depth > 0 && m_frames[m_depth - 1].directoryHoldsControlByte) ||
        HoldsControlByte(m_depth == 0 ? std::string_view(m_directory) : name);
    ++m_depth;
    if (!m_fileSystem.ListFolder(m_directory, frame.names)) {
        return false;
    }
    if (m_order == Order::kByName && !m_fileSystem.KeepsListingOrder()) {
        frame.names.SortByName();
    }
    return true;
}

void FolderTreeWalk::Leave() {
    --m_depth;
    if (m_depth > 0) {
        m_directory.resize(m_frames[m_depth - 1].directoryLength);
    }
}

FolderTreeWalk::Step FolderTreeWalk::End(Step step) noexcept {
    m_over = true;
    m_last = step;
    return step;
}

FolderTreeWalk::Step FolderTreeWalk::Next() {
    if (m_over) {
        return m_last;
    }
    if (!m_started) {
        m_started = true;
        if (!Enter({})) {
            return End(Step::kFailed);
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
                    m_current = index;
                    return End(Step::kUnspellableFolder);
                }
                // The name is copied: the new frame may move the one that holds it.
                if (!Enter(std::string(frame.names[index]))) {
                    return End(Step::kFailed);
                }
                break;
            case EntryKind::kLinkToFolder:
                break;
            case EntryKind::kOther:
                m_current = index;
                return Step::kEntry;
        }
    }
    return End(Step::kDone);
}

std::string_view FolderTreeWalk::Name() const noexcept {
    // A folder that cannot be listed is named by Directory alone.
    if (m_depth == 0 || (m_over && m_last != Step::kUnspellableFolder)) {
        return {};
    }
    return m_frames[m_depth - 1].names[m_current];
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

}  // namespace quillet
