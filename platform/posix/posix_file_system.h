#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/file_system.h"

namespace quillet::platform {

// Writes all `count` bytes to the descriptor, however many write calls the system needs, and
// waits when a descriptor handed over in non-blocking mode is full. Raises CFileException on a
// failure, and with ENOSPC when the descriptor takes no more bytes.
void WriteAll(int descriptor, const char* bytes, std::size_t count);

// Writes a file from its start, one piece after another, and starts the system writing the
// bytes out while the next ones are still being produced, so that the fsync ending a long run
// waits for the last few megabytes rather than for all of them. The start is only a hint: a
// failure shows in that fsync. Off for what cannot be synced (pipes, /dev/null).
class WriteBehind {
public:
    explicit WriteBehind(bool applies = true) noexcept : m_applies(applies) {}
    // WriteAll, then the hint.
    void Write(int descriptor, const char* bytes, std::size_t count);

private:
    bool m_applies;
    std::uint64_t m_written = 0;
    std::uint64_t m_started = 0;  // bytes already handed to the system to write out
};

// Takes flock(LOCK_EX | LOCK_NB) on the descriptor, again after a signal: false when another
// holder has the file.
bool LockExclusively(int fd) noexcept;

// The generation run's file and folder operations on POSIX. Files are held exclusively with
// flock(LOCK_EX | LOCK_NB), taken before anything is truncated, so a file that another run
// holds is never emptied. Opens never block: a FIFO without a reader fails instead of hanging.
class PosixFileSystem final : public FileSystem {
public:
    bool Exists(const std::string& path) override;
    bool IsSameFile(const std::string& left, const std::string& right) override;
    bool CanEnterAndList(const std::string& folder) override;
    std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override;
    std::unique_ptr<BaseScriptFile> OpenBaseScript(const std::string& path) override;
    bool ChangeDirectory(const std::string& folder) override;
    bool CurrentDirectory(std::string& path) override;
    // Both listings take each kind from the directory entry's type, with a stat only for links
    // and where the file system gives no type: a flat folder of plain files costs no call more.
    bool ListCurrentDirectory(NameList& names) override;
    bool ListFolder(const std::string& directory, NameList& names) override;
    // Joined to the current directory, with "." parts and doubled '/' removed; ".." is kept, as
    // only the system knows where it leads through a symbolic link. The current directory is
    // asked once for a list of a million relative lines, and again after ChangeDirectory.
    bool AbsolutePath(const std::string& path, std::string& absolute) override;
    // strerror's words for the last failure's errno: the process's locale stays "C", so they
    // are the same whatever the person's locale, as a log wants them.
    [[nodiscard]] std::string FailureReason() const override;
    // strerror's words for the errno value a CFileException carries.
    [[nodiscard]] std::string DescribeError(int error) const override;

    // Failures that set no errno of their own, with a reason of their own.
    static constexpr int kHeldByAnother = -1;
    static constexpr int kNotARegularFile = -2;

private:
    // Remembers `error` (an errno value or one of the above) as the reason of the failure, and
    // gives `result`, which says that the operation failed.
    template <typename Result>
    Result Failed(Result result, int error) noexcept {
        m_failure = error;
        return result;
    }

    std::string m_currentDirectory;  // as AbsolutePath last had it; empty: ask again
    int m_failure = 0;
};

}  // namespace quillet::platform
