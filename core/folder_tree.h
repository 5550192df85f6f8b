#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/name_list.h"

namespace quillet {

class FileSystem;

// The walk through a folder and all its sub-folders, depth first: a folder's own entries in the
// listing's order, the contents of each sub-folder right after that sub-folder's place. Folders
// are walked, never handed out; links to folders are neither. Only the folders on the way down
// to the current one are held, each listed whole: memory grows with the depth and the largest
// folder, not with the tree.
class FolderTreeWalk {
public:
    // kByName, for writing: each folder sorted by name unless the file system keeps the
    // system's order. kAsListed, for a check that only looks: as the system lists them.
    enum class Order : std::uint8_t { kByName, kAsListed };
    // What Next moved to: an entry that is no folder, or the end. kFailed: a folder on the way
    // cannot be listed; kUnspellableFolder: a folder's name cannot be spelled in the system's
    // code page, so its look-alike would lead into another folder, or none. Either ends the
    // walk, with Directory() and Name() naming that folder: a run must not go on as if the
    // branch were empty.
    enum class Step : std::uint8_t { kEntry, kDone, kFailed, kUnspellableFolder };

    // `root` is the folder's absolute path, as FileSystem::CurrentDirectory gives it.
    FolderTreeWalk(FileSystem& fileSystem, CodePage codePage, std::string_view root,
                   Order order = Order::kByName);

    Step Next();

    // The current entry's folder, with the separator that its full path puts before the name.
    [[nodiscard]] std::string_view Directory() const noexcept { return m_directory; }
    [[nodiscard]] std::string_view Name() const noexcept;

    // The current entry's full path holds a control byte: in its name, in a folder on its way
    // or in the root's own path.
    [[nodiscard]] bool CurrentHoldsControlByte() const;
    // The current entry's name cannot be spelled in the system's code page.
    [[nodiscard]] bool CurrentUnspellable() const;

private:
    struct Frame {
        NameList names;
        std::size_t next = 0;
        std::size_t directoryLength = 0;  // of m_directory while this folder is walked
        bool directoryHoldsControlByte = false;
    };

    // Lists the folder `name` of the current folder (the root when `name` is empty) into a
    // new frame; false when it cannot be listed.
    bool Enter(std::string_view name);
    void Leave();
    Step End(Step step) noexcept;

    FileSystem& m_fileSystem;
    CodePage m_codePage;
    Order m_order;
    char m_separator;
    std::string m_root;
    std::string m_directory;
    std::vector<Frame> m_frames;  // kept when the walk climbs back up, so buffers are reused
    std::size_t m_depth = 0;      // frames in use
    std::size_t m_current = 0;
    bool m_started = false;
    bool m_over = false;
    Step m_last = Step::kDone;
};

}  // namespace quillet
