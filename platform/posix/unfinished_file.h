#pragma once

#include <sys/types.h>

#include <csignal>
#include <string>

namespace quillet::platform {

// A file the run is still writing, which must not outlive an interrupted run: while guarded,
// the handlers of RemoveUnfinishedFilesOnInterrupt remove it before the program ends. Known by
// its folder and name, not its path, which the run's changes of the current directory would
// make lead elsewhere; removed only while the name still leads to it, so that a file someone
// else put there meanwhile stays theirs.
class UnfinishedFile {
public:
    UnfinishedFile() noexcept = default;
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;
    UnfinishedFile(UnfinishedFile&&) = delete;
    UnfinishedFile& operator=(UnfinishedFile&&) = delete;
    ~UnfinishedFile() { Release(); }

    // Starts guarding `name` in the folder open as `folder`, the file `device` and `inode`.
    // The descriptor must stay open until Release.
    void Guard(int folder, std::string name, dev_t device, ino_t inode);
    // Removes the file now, if its name still leads to it. Safe in a signal handler.
    void Remove() const noexcept;
    // Stops guarding: the file is finished, or gone.
    void Release() noexcept;

private:
    int m_folder = -1;
    std::string m_name;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_guarded = false;
};

// Holds back the interruptions that RemoveUnfinishedFilesOnInterrupt handles while it lives:
// from a file's making to its guarding, so that an interruption finds it guarded, or not yet
// made. One held back meanwhile arrives when this ends.
class InterruptsHeldBack {
public:
    InterruptsHeldBack() noexcept;
    InterruptsHeldBack(const InterruptsHeldBack&) = delete;
    InterruptsHeldBack& operator=(const InterruptsHeldBack&) = delete;
    InterruptsHeldBack(InterruptsHeldBack&&) = delete;
    InterruptsHeldBack& operator=(InterruptsHeldBack&&) = delete;
    ~InterruptsHeldBack();

private:
    sigset_t m_previous{};
};

}  // namespace quillet::platform
