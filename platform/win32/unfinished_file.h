#pragma once

#include <windows.h>

#include <mutex>

namespace quillet::platform {

// A file the run is still writing, open through a handle with DELETE access, which must not
// outlive an interrupted run: while guarded, the console control handler of
// RemoveUnfinishedFilesOnInterrupt marks it for deletion before the program ends, and the
// system removes it once the ending process lets go of the handle. Guard and Release, and the
// closing of the handle, happen while interrupts are held back (InterruptsHeldBack), so that
// the handler never touches a handle that is closed, or already stands for another file.
class UnfinishedFile {
public:
    UnfinishedFile() noexcept = default;
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;
    UnfinishedFile(UnfinishedFile&&) = delete;
    UnfinishedFile& operator=(UnfinishedFile&&) = delete;
    ~UnfinishedFile() { Release(); }

    void Guard(HANDLE handle) noexcept;
    // Stops guarding: the file is finished, or gone.
    void Release() noexcept;

private:
    HANDLE m_handle = nullptr;
};

// Holds back the console control handler while it lives, from a file's making to its guarding
// and from its release to its closing or moving into place: an interruption finds the file
// either guarded, or not there, or finished. Held back more than once by one thread at a time.
class InterruptsHeldBack {
public:
    InterruptsHeldBack();

private:
    std::unique_lock<std::recursive_mutex> m_lock;
};

// Sets or clears the file's deletion once its last handle is closed; false when the system
// refuses (the handle lacks DELETE access).
bool MarkForDeletion(HANDLE file, bool deleteIt) noexcept;

}  // namespace quillet::platform
