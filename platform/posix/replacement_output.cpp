#include "platform/replacement_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/posix/posix_file_system.h"
#include "platform/posix/unfinished_file.h"
#include "platform/posix/unique_fd.h"
#include "texts/texts.h"

namespace quillet::platform {

namespace {

struct FreeDeleter {
    void operator()(char* text) const noexcept {
        std::free(text);  // NOLINT(*-no-malloc,*-owning-memory)
    }
};

// Makes the file's bytes durable and closes it, closed whatever fails: the first error, or 0.
int SyncAndClose(UniqueFd& fd) noexcept {
    int error = 0;
    if (::fsync(fd.Get()) != 0) {
        error = errno;
    }
    if (::close(fd.Release()) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

class PosixReplacementFile final : public OutputFile {
public:
    PosixReplacementFile(UniqueFd old, UniqueFd temporary, std::string temporaryPath,
                         std::string target, UniqueFd folder, const struct stat& status)
        : m_old(std::move(old)),
          m_temporary(std::move(temporary)),
          m_temporaryPath(std::move(temporaryPath)),
          m_target(std::move(target)),
          m_folder(std::move(folder)) {
        m_unfinished.Guard(m_folder.Get(), m_temporaryPath.substr(m_temporaryPath.rfind('/') + 1),
                           status.st_dev, status.st_ino);
    }
    PosixReplacementFile(const PosixReplacementFile&) = delete;
    PosixReplacementFile& operator=(const PosixReplacementFile&) = delete;
    PosixReplacementFile(PosixReplacementFile&&) = delete;
    PosixReplacementFile& operator=(PosixReplacementFile&&) = delete;
    ~PosixReplacementFile() override { Abort(); }

    void Write(const char* bytes, std::size_t count) override {
        m_writeBehind.Write(m_temporary.Get(), bytes, count);
    }

    void Close() override {
        if (!m_temporary) {
            return;
        }
        // The new script is made durable before it takes the old one's name, and the name
        // change is made durable before success is reported.
        int error = SyncAndClose(m_temporary);
        if (error == 0 && ::rename(m_temporaryPath.c_str(), m_target.c_str()) != 0) {
            error = errno;
        }
        if (error != 0) {
            Abort();
            throw CFileException(error);
        }
        m_unfinished.Release();
        m_temporaryPath.clear();
        m_old.Reset();
        const UniqueFd folder = std::move(m_folder);
        if (::fsync(folder.Get()) != 0) {
            throw CFileException(errno);
        }
    }

    void Abort() noexcept override {
        m_temporary.Reset();
        if (!m_temporaryPath.empty()) {
            ::unlink(m_temporaryPath.c_str());
            m_temporaryPath.clear();
        }
        // Only once it is gone: an interruption until then still removes it.
        m_unfinished.Release();
        m_folder.Reset();
        m_old.Reset();
    }

private:
    UniqueFd m_old;  // held with its lock until the new script is in place
    UniqueFd m_temporary;
    std::string m_temporaryPath;  // empty once renamed or removed
    std::string m_target;
    UniqueFd m_folder;  // the folder of both, open while the temporary file may need removing
    UnfinishedFile m_unfinished;
    WriteBehind m_writeBehind;
};

// A file this run made, removed again unless the run succeeds, or the run is interrupted.
class PosixNewFile final : public OutputFile {
public:
    PosixNewFile(UniqueFd fd, UniqueFd folder, std::string name, const struct stat& status)
        : m_fd(std::move(fd)), m_folder(std::move(folder)) {
        m_unfinished.Guard(m_folder.Get(), std::move(name), status.st_dev, status.st_ino);
    }
    PosixNewFile(const PosixNewFile&) = delete;
    PosixNewFile& operator=(const PosixNewFile&) = delete;
    PosixNewFile(PosixNewFile&&) = delete;
    PosixNewFile& operator=(PosixNewFile&&) = delete;
    ~PosixNewFile() override { Abort(); }

    void Write(const char* bytes, std::size_t count) override {
        m_writeBehind.Write(m_fd.Get(), bytes, count);
    }

    void Close() override {
        if (!m_fd) {
            return;
        }
        // Durable, its name included, before success is reported.
        int error = SyncAndClose(m_fd);
        if (error == 0 && ::fsync(m_folder.Get()) != 0) {
            error = errno;
        }
        if (error != 0) {
            Abort();
            throw CFileException(error);
        }
        m_unfinished.Release();
        m_folder.Reset();
    }

    void Abort() noexcept override {
        m_fd.Reset();
        if (!m_folder) {
            return;
        }
        m_unfinished.Remove();
        m_unfinished.Release();
        m_folder.Reset();
    }

private:
    UniqueFd m_fd;
    UniqueFd m_folder;  // closed once the run succeeded or the file was removed
    UnfinishedFile m_unfinished;
    WriteBehind m_writeBehind;
};

}  // namespace

std::unique_ptr<OutputFile> OpenNewOutput(const std::string& path, CodePage codePage) {
    (void)codePage;  // POSIX paths are split at '/', a byte no multibyte character holds
    if (path.empty() || path.find('\0') != std::string::npos) {
        return nullptr;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? std::string(".")
                                   : slash == 0               ? std::string("/")
                                                              : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    UniqueFd folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder || name.empty()) {
        return nullptr;
    }
    // O_EXCL: nothing may stand there, and a dangling link is not followed.
    const InterruptsHeldBack heldBack;
    UniqueFd fd(::openat(folder.Get(), name.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd) {
        return nullptr;
    }
    struct stat status {};
    if (::fstat(fd.Get(), &status) != 0) {
        ::unlinkat(folder.Get(), name.c_str(), 0);
        return nullptr;
    }
    const bool locked = LockExclusively(fd.Get());
    auto file =
        std::make_unique<PosixNewFile>(std::move(fd), std::move(folder), std::move(name), status);
    if (!locked) {
        return nullptr;  // destroying `file` removes what was made
    }
    return file;
}

Replacement OpenReplacement(const std::string& path, CodePage codePage) {
    (void)codePage;  // POSIX paths are split at '/', a byte no multibyte character holds
    Replacement replacement;
    if (path.find('\0') != std::string::npos) {
        return replacement;
    }
    // The same open and the same checks as the ordinary open, without emptying anything.
    UniqueFd old(::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!old || ::fstat(old.Get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return replacement;
    }
    replacement.applies = true;
    if (!LockExclusively(old.Get())) {
        replacement.reason = Text(TextId::kHeldByAnotherProgram);
        return replacement;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        replacement.reason = std::strerror(EACCES);
        return replacement;
    }
    // The file a symbolic link leads to is the one replaced; the link stays a link.
    const std::unique_ptr<char, FreeDeleter> real(::realpath(path.c_str(), nullptr));
    struct stat realStatus {};
    if (!real || ::stat(real.get(), &realStatus) != 0 || realStatus.st_dev != status.st_dev ||
        realStatus.st_ino != status.st_ino) {
        replacement.reason = std::strerror(errno != 0 ? errno : ENOENT);
        return replacement;
    }
    std::string target(real.get());
    const std::size_t slash = target.rfind('/');
    UniqueFd folder(::open(slash == 0 ? "/" : target.substr(0, slash).c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) {
        replacement.reason = std::strerror(errno);
        return replacement;
    }
    std::string temporaryPath = target.substr(0, slash + 1) + ".quillet-XXXXXX";
    const InterruptsHeldBack heldBack;
    UniqueFd temporary(::mkostemp(temporaryPath.data(), O_CLOEXEC));
    if (!temporary) {
        replacement.reason = std::strerror(errno);
        return replacement;
    }
    // The old file's rights, and its owner and group where the process may set them.
    if (::fchown(temporary.Get(), status.st_uid, status.st_gid) != 0) {
        (void)::fchown(temporary.Get(), static_cast<uid_t>(-1), status.st_gid);
    }
    struct stat temporaryStatus {};
    if (::fchmod(temporary.Get(), status.st_mode & 07777) != 0 ||
        !LockExclusively(temporary.Get()) || ::fstat(temporary.Get(), &temporaryStatus) != 0) {
        replacement.reason = std::strerror(errno);
        ::unlink(temporaryPath.c_str());
        return replacement;
    }
    replacement.temporaryPath = temporaryPath;
    replacement.file = std::make_unique<PosixReplacementFile>(
        std::move(old), std::move(temporary), std::move(temporaryPath), std::move(target),
        std::move(folder), temporaryStatus);
    return replacement;
}

}  // namespace quillet::platform
