#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/code_page.h"
#include "core/folder_listing.h"

namespace quillet {

class FileSystem;

// The walk through a folder and all its sub-folders, depth first: a folder's own entries in the
// listing's order (sorted by name unless the file system keeps the system's order), the
// contents of each sub-folder right after that sub-folder's place. Folders are walked, never
// handed out; links to folders are neither. Only the folders on the way down to the current one
// are held, each listed whole: memory grows with the depth and the largest folder, not with the
// tree.
class FolderTreeWalk {
public:
    enum class Step { kEntry, kDone, kFailed, kUnspellable };

    // `root` is the folder's absolute path, as FileSystem::CurrentDirectory gives it.
    FolderTreeWalk(FileSystem& fileSystem, CodePage codePage, std::string_view root);

    // Moves to the next entry that is not a folder. kFailed when a folder on the way cannot be
    // listed, kUnspellable when its name cannot be spelled in the system's code page (its
    // look-alike would lead into another folder, or none): the walk then ends, and a run must
    // not go on as if that branch were empty.
    Step Next();

    // The current entry's folder, with the separator that its full path puts before the name.
    [[nodiscard]] std::string_view Directory() const noexcept { return m_directory; }
    [[nodiscard]] std::string_view Name() const noexcept;
    // Changes whenever Directory does.
    [[nodiscard]] std::size_t FolderSerial() const noexcept { return m_folderSerial; }

    // Walks the whole tree once, in no particular order, for the check that comes before
    // anything is written: true when a text that a run would put into its script holds a control
    // byte, that is the full path of an entry that `included` takes (its name, or a folder on
    // its way). `failed` tells when a folder could not be listed (the answer is then false).
    [[nodiscard]] bool AnyTextHoldsControlByte(const EntryFilter& included, bool& failed);
    // After that check: a name that the run would use (an entry that `included` takes, or a
    // folder on the way to one) cannot be spelled in the system's code page. Such a folder is
    // not entered, since its look-alike names another folder or none.
    [[nodiscard]] bool SawUnspellableText() const noexcept { return m_sawUnspellable; }

    // While writing, for the entry Next moved to: its full path holds a control byte, or its
    // name cannot be spelled. The check before the writing decides; these catch a folder that
    // changed in between.
    [[nodiscard]] bool CurrentHoldsControlByte() const;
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
    bool Enter(std::string_view name, bool sorted);
    void Leave();
    static bool UnspellableAndUsed(const NameList& names, std::size_t index,
                                   const EntryFilter& included);

    FileSystem& m_fileSystem;
    CodePage m_codePage;
    char m_separator;
    std::string m_root;
    std::string m_directory;
    std::vector<Frame> m_frames;  // kept when the walk climbs back up, so buffers are reused
    std::size_t m_depth = 0;      // frames in use
    std::size_t m_current = 0;
    std::size_t m_folderSerial = 0;
    bool m_started = false;
    bool m_sawUnspellable = false;
};

}  // namespace quillet
