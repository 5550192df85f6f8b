#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/folder_listing.h"
#include "platform/posix/unique_fd.h"
#include "texts/texts.h"

namespace quillet::platform {

namespace {

// A path with a NUL byte would reach the system cut short, naming another file.
bool Usable(const std::string& path) noexcept {
    return path.find('\0') == std::string::npos;
}

// Closes and reports whether the close succeeded; the descriptor is gone either way.
bool CloseChecked(UniqueFd& fd) noexcept {
    return ::close(fd.Release()) == 0;
}

bool ClearNonBlocking(int fd) noexcept {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

class PosixOutputFile final : public OutputFile {
public:
    PosixOutputFile(UniqueFd fd, bool durable) noexcept
        : m_fd(std::move(fd)), m_durable(durable), m_writeBehind(durable) {}

    void Write(const char* bytes, std::size_t count) override {
        m_writeBehind.Write(m_fd.Get(), bytes, count);
    }

    // Still one write call for the piece; the joining buffer is kept from piece to piece.
    void WriteParts(std::span<const std::string_view> parts) override {
        m_joined.clear();
        for (const std::string_view part : parts) {
            m_joined.append(part);
        }
        m_writeBehind.Write(m_fd.Get(), m_joined.data(), m_joined.size());
    }

    void Close() override {
        if (!m_fd) {
            return;
        }
        // The success message promises that the script is on disk.
        int error = 0;
        if (m_durable && ::fsync(m_fd.Get()) != 0) {
            error = errno;
        }
        if (!CloseChecked(m_fd) && error == 0) {
            error = errno;
        }
        if (error != 0) {
            throw CFileException(error);
        }
    }

    void Abort() noexcept override { m_fd.Reset(); }

private:
    UniqueFd m_fd;
    bool m_durable;  // fsync applies: regular files and block devices, not pipes or /dev/null
    WriteBehind m_writeBehind;
    std::string m_joined;
};

class PosixBaseScriptFile final : public BaseScriptFile {
public:
    explicit PosixBaseScriptFile(UniqueFd fd) noexcept : m_fd(std::move(fd)) {}

    std::uint64_t GetLength() override {
        struct stat status {};
        if (::fstat(m_fd.Get(), &status) != 0) {
            throw CFileException(errno);
        }
        return static_cast<std::uint64_t>(status.st_size);
    }

    void Read(char* buffer, std::size_t count) override {
        // One read as far as the caller is concerned; the system may hand large files over in
        // parts. The file ending early leaves the rest of the buffer as it was.
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got =
                ::pread(m_fd.Get(), buffer + done, count - done, static_cast<off_t>(done));
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                throw CFileException(errno);
            }
            if (got == 0) {
                break;
            }
            done += static_cast<std::size_t>(got);
        }
    }

    void Close() override {
        if (m_fd && !CloseChecked(m_fd)) {
            throw CFileException(errno);
        }
    }

    void Abort() noexcept override { m_fd.Reset(); }

private:
    UniqueFd m_fd;
};

}  // namespace

void WriteBehind::Write(int descriptor, const char* bytes, std::size_t count) {
    WriteAll(descriptor, bytes, count);
    // Large enough that the requests stay few, small enough that the device starts early.
    constexpr std::uint64_t kStep = std::uint64_t{8} << 20;
    m_written += count;
    if (!m_applies || m_written - m_started < kStep) {
        return;
    }
#if defined(__linux__)
    (void)::sync_file_range(descriptor, static_cast<off_t>(m_started),
                            static_cast<off_t>(m_written - m_started), SYNC_FILE_RANGE_WRITE);
#else
    (void)descriptor;
#endif
    m_started = m_written;
}

bool LockExclusively(int fd) noexcept {
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void WriteAll(int descriptor, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                pollfd ready{descriptor, POLLOUT, 0};
                if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) {
                    continue;
                }
            }
            throw CFileException(errno);
        }
        if (written == 0) {
            throw CFileException(ENOSPC);
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat status {};
    return Usable(path) && ::lstat(path.c_str(), &status) == 0;
}

bool PosixFileSystem::IsSameFile(const std::string& left, const std::string& right) {
    struct stat leftStatus {};
    struct stat rightStatus {};
    return Usable(left) && Usable(right) && ::stat(left.c_str(), &leftStatus) == 0 &&
           ::stat(right.c_str(), &rightStatus) == 0 && leftStatus.st_dev == rightStatus.st_dev &&
           leftStatus.st_ino == rightStatus.st_ino;
}

bool PosixFileSystem::CanEnterAndList(const std::string& folder) {
    if (!Usable(folder)) {
        return Failed(false, ENOENT);
    }
    // Opening for reading proves it can be listed; search permission lets chdir enter it.
    const UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd || ::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0) {
        return Failed(false, errno);
    }
    return true;
}

std::unique_ptr<OutputFile> PosixFileSystem::OpenOutput(const std::string& path) {
    if (!Usable(path)) {
        return Failed(nullptr, ENOENT);
    }
    // No O_TRUNC: the file is emptied only once the lock is ours. An existing file is opened
    // without O_CREAT first, so that a file this run creates is told apart from one that was
    // already there: only the latter is judged by its rights below.
    constexpr int kFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    UniqueFd fd(::open(path.c_str(), kFlags));
    bool created = false;
    if (!fd && errno == ENOENT) {
        fd = UniqueFd(::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0666));
        created = static_cast<bool>(fd);
        if (!fd && errno == EEXIST) {
            // A dangling symbolic link: the file is created where it points, as before.
            fd = UniqueFd(::open(path.c_str(), kFlags | O_CREAT, 0666));
        }
    }
    if (!fd) {
        return Failed(nullptr, errno);
    }
    if (!LockExclusively(fd.Get())) {
        return Failed(nullptr, kHeldByAnother);
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        return Failed(nullptr, errno);
    }
    // A file that grants nobody the right to write is read-only for this run too: root's rights
    // (containers, CI, servers) would otherwise let the open replace it.
    if (!created && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return Failed(nullptr, EACCES);
    }
    if ((S_ISREG(status.st_mode) && ::ftruncate(fd.Get(), 0) != 0) || !ClearNonBlocking(fd.Get())) {
        return Failed(nullptr, errno);
    }
    const bool durable = S_ISREG(status.st_mode) || S_ISBLK(status.st_mode);
    return std::make_unique<PosixOutputFile>(std::move(fd), durable);
}

std::unique_ptr<BaseScriptFile> PosixFileSystem::OpenBaseScript(const std::string& path) {
    if (!Usable(path)) {
        return Failed(nullptr, ENOENT);
    }
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!fd || ::fstat(fd.Get(), &status) != 0) {
        return Failed(nullptr, errno);
    }
    // Regular files only: a folder, a FIFO or a device such as /dev/zero is no base script.
    if (!S_ISREG(status.st_mode)) {
        return Failed(nullptr, S_ISDIR(status.st_mode) ? EISDIR : kNotARegularFile);
    }
    if (!LockExclusively(fd.Get())) {
        return Failed(nullptr, kHeldByAnother);
    }
    if (!ClearNonBlocking(fd.Get())) {
        return Failed(nullptr, errno);
    }
    return std::make_unique<PosixBaseScriptFile>(std::move(fd));
}

bool PosixFileSystem::ChangeDirectory(const std::string& folder) {
    m_currentDirectory.clear();
    if (!Usable(folder)) {
        return Failed(false, ENOENT);
    }
    return ::chdir(folder.c_str()) == 0 || Failed(false, errno);
}

bool PosixFileSystem::CurrentDirectory(std::string& path) {
    std::vector<char> buffer(256);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return Failed(false, errno);
        }
        buffer.resize(buffer.size() * 2);
    }
    // Linux marks a directory that is no longer reachable from the root this way.
    if (buffer[0] != '/') {
        return Failed(false, ENOENT);
    }
    path.assign(buffer.data());
    return true;
}

namespace {

// An open directory stream, closed however its reading ends.
class DirectoryStream {
public:
    explicit DirectoryStream(DIR* directory) noexcept : m_directory(directory) {}
    DirectoryStream(const DirectoryStream&) = delete;
    DirectoryStream& operator=(const DirectoryStream&) = delete;
    DirectoryStream(DirectoryStream&&) = delete;
    DirectoryStream& operator=(DirectoryStream&&) = delete;
    ~DirectoryStream() {
        if (m_directory != nullptr) {
            ::closedir(m_directory);
        }
    }
    [[nodiscard]] DIR* Get() const noexcept { return m_directory; }

private:
    DIR* m_directory;
};

// Room for the names of a folder, from its size. A folder's size grows with its entries (tmpfs
// counts 20 bytes for each, ext4 and most others the blocks that hold names of 8 bytes and
// more): room reserved from it costs only address space, and spares a large listing the copies
// of growing step by step.
void ReserveForFolder(DIR* directory, NameList& names) {
    struct stat status {};
    if (::fstat(::dirfd(directory), &status) == 0 && status.st_size > 0) {
        constexpr std::size_t kLargestHint = std::size_t{1} << 26;
        const std::size_t expected =
            std::min(static_cast<std::size_t>(status.st_size) / 16, kLargestHint);
        names.Reserve(expected, expected * 24);
    }
}

// The kind of what a link leads to: only a folder counts, and a dangling link is anything else.
EntryKind LinkKind(int directoryFd, const char* name) {
    struct stat status {};
    return ::fstatat(directoryFd, name, &status, 0) == 0 && S_ISDIR(status.st_mode)
               ? EntryKind::kLinkToFolder
               : EntryKind::kOther;
}

// For a file system that gives no type with the name.
EntryKind StatKind(int directoryFd, const char* name) {
    struct stat status {};
    if (::fstatat(directoryFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return EntryKind::kOther;
    }
    if (S_ISDIR(status.st_mode)) {
        return EntryKind::kFolder;
    }
    return S_ISLNK(status.st_mode) ? LinkKind(directoryFd, name) : EntryKind::kOther;
}

// From the entry's type alone for all but links: the stat buffers live only on the paths that
// need them, so a plain file costs one test.
EntryKind KindOf(int directoryFd, const dirent& entry) {
    if (entry.d_type == DT_REG) [[likely]] {
        return EntryKind::kOther;
    }
    switch (entry.d_type) {
        case DT_DIR:
            return EntryKind::kFolder;
        case DT_LNK:
            return LinkKind(directoryFd, entry.d_name);
        case DT_UNKNOWN:
            return StatKind(directoryFd, entry.d_name);
        default:
            return EntryKind::kOther;
    }
}

enum class Dots : std::uint8_t { kListed, kLeftOut };

// Adds every name the stream gives, each with its kind, in the order the system gives them.
// False when the folder cannot be read to its end: readdir tells its end from an error only by
// errno, so errno is cleared before each call. A template, so that the flat listing's loop
// carries no test for the dots.
template <Dots kDots>
bool AddEntries(DIR* directory, NameList& names) {
    ReserveForFolder(directory, names);
    const int fd = ::dirfd(directory);
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(directory);
        if (entry == nullptr) {
            return errno == 0;
        }
        const std::string_view name = entry->d_name;
        if constexpr (kDots == Dots::kLeftOut) {
            if (name == "." || name == "..") {
                continue;
            }
        }
        names.Add(name, KindOf(fd, *entry));
    }
}

}  // namespace

bool PosixFileSystem::ListFolder(const std::string& directory, NameList& names) {
    if (!Usable(directory)) {
        return Failed(false, ENOENT);
    }
    const DirectoryStream stream(::opendir(directory.c_str()));
    // A folder that can be read but not entered gives names whose files nobody can open: the
    // script would name files that its own run cannot reach.
    if (stream.Get() == nullptr || ::faccessat(::dirfd(stream.Get()), ".", X_OK, AT_EACCESS) != 0 ||
        !AddEntries<Dots::kLeftOut>(stream.Get(), names)) {
        return Failed(false, errno);
    }
    return true;
}

bool PosixFileSystem::AbsolutePath(const std::string& path, std::string& absolute) {
    if (!Usable(path) || path.empty()) {
        return false;
    }
    std::string joined;
    if (path.front() != '/') {
        if (m_currentDirectory.empty() && !CurrentDirectory(m_currentDirectory)) {
            m_currentDirectory.clear();
            return false;
        }
        joined = m_currentDirectory;
        joined.push_back('/');
    }
    joined.append(path);
    absolute.clear();
    absolute.push_back('/');
    std::size_t at = 0;
    while (at < joined.size()) {
        std::size_t end = joined.find('/', at);
        if (end == std::string::npos) {
            end = joined.size();
        }
        const std::string_view part = std::string_view(joined).substr(at, end - at);
        if (!part.empty() && part != ".") {
            if (absolute.back() != '/') {
                absolute.push_back('/');
            }
            absolute.append(part);
        }
        at = end + 1;
    }
    return true;
}

bool PosixFileSystem::ListCurrentDirectory(NameList& names) {
    const DirectoryStream stream(::opendir("."));
    if (stream.Get() == nullptr || !AddEntries<Dots::kListed>(stream.Get(), names)) {
        return Failed(false, errno);
    }
    return true;
}

std::string PosixFileSystem::DescribeError(int error) const {
    return error > 0 ? std::string(std::strerror(error)) : std::string();
}

std::string PosixFileSystem::FailureReason() const {
    switch (m_failure) {
        case 0:
            return {};
        case kHeldByAnother:
            return std::string(Text(TextId::kHeldByAnotherProgram));
        case kNotARegularFile:
            return std::string(Text(TextId::kNotARegularFile));
        default:
            return std::strerror(m_failure);
    }
}

}  // namespace quillet::platform
