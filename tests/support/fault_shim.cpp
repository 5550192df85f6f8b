// Loaded with LD_PRELOAD into a program under test, makes chosen system calls fail as a failing
// disk or file system would, so that a test sees how the real program reports it:
//   QUILLET_FAIL_FSYNC=NAME          fsync and fdatasync of a file named NAME fail with EIO
//   QUILLET_FAIL_CLOSE=NAME          close of a file named NAME closes it, then reports EIO,
//                                    as a network file system does when the last write fails
//   QUILLET_FAIL_LISTING_AFTER=N     a folder listing fails with EIO after its first N entries
//                                    (readdir), and the second getdents64 call on a descriptor
//                                    fails with EIO: the listing breaks off half way
//   QUILLET_FAIL_RENAME=NAME         rename of a file named NAME fails with EIO, nothing moved
//   QUILLET_PAUSE_AFTER_WRITE=NAME   after the first write to a file named NAME, the program
//                                    writes kPausedCue to standard error and waits for a signal
//                                    (pause), as a run held up half way by a slow disk: the test
//                                    interrupts it there, with nothing left to chance
// NAME is the file's last path component; a NAME ending in '*' stands for every name that
// begins with what comes before it. Nothing else changes.
#include <dirent.h>
#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename Function>
Function Next(const char* name) {
    // NOLINTNEXTLINE(*-reinterpret-cast): dlsym's result is the function of that name
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// True when the last path component of `path` is the variable's value, or begins with it
// where the value ends in '*'.
bool ChosenPath(const std::string& path, const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') {
        return false;
    }
    const std::string wanted = value;
    const std::string name = path.substr(path.rfind('/') + 1);
    if (wanted.back() == '*') {
        return name.starts_with(wanted.substr(0, wanted.size() - 1));
    }
    return name == wanted;
}

// True when `fd` is open on a file that ChosenPath picks.
bool Chosen(int fd, const char* variable) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::array<char, 4096> target{};
    const ssize_t length = ::readlink(link.c_str(), target.data(), target.size() - 1);
    if (length <= 0) {
        return false;
    }
    return ChosenPath(std::string(target.data(), static_cast<std::size_t>(length)), variable);
}

long ListingLimit() {
    const char* value = std::getenv("QUILLET_FAIL_LISTING_AFTER");
    return value == nullptr ? -1 : std::strtol(value, nullptr, 10);
}

constexpr char kPausedCue[] = "quillet-fault-shim: paused\n";
bool g_paused = false;

long g_entriesListed = 0;
int g_getdentsCalls = 0;

}  // namespace

extern "C" {

int fsync(int fd) {
    if (Chosen(fd, "QUILLET_FAIL_FSYNC")) {
        errno = EIO;
        return -1;
    }
    return Next<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
    if (Chosen(fd, "QUILLET_FAIL_FSYNC")) {
        errno = EIO;
        return -1;
    }
    return Next<int (*)(int)>("fdatasync")(fd);
}

ssize_t write(int fd, const void* bytes, size_t count) {
    const ssize_t written = Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, bytes, count);
    if (written > 0 && !g_paused && std::getenv("QUILLET_PAUSE_AFTER_WRITE") != nullptr &&
        Chosen(fd, "QUILLET_PAUSE_AFTER_WRITE")) {
        g_paused = true;
        Next<ssize_t (*)(int, const void*, size_t)>("write")(STDERR_FILENO, kPausedCue,
                                                             sizeof kPausedCue - 1);
        for (;;) {
            ::pause();  // only a signal that ends the program ends the wait
        }
    }
    return written;
}

int close(int fd) {
    const bool fail = Chosen(fd, "QUILLET_FAIL_CLOSE");
    const int result = Next<int (*)(int)>("close")(fd);
    if (fail && result == 0) {
        errno = EIO;
        return -1;
    }
    return result;
}

int rename(const char* from, const char* to) {
    if (ChosenPath(from, "QUILLET_FAIL_RENAME")) {
        errno = EIO;
        return -1;
    }
    return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

dirent* readdir(DIR* directory) {
    const long limit = ListingLimit();
    if (limit >= 0 && g_entriesListed >= limit) {
        errno = EIO;
        return nullptr;
    }
    ++g_entriesListed;
    return Next<dirent* (*)(DIR*)>("readdir")(directory);
}

dirent64* readdir64(DIR* directory) {
    const long limit = ListingLimit();
    if (limit >= 0 && g_entriesListed >= limit) {
        errno = EIO;
        return nullptr;
    }
    ++g_entriesListed;
    return Next<dirent64* (*)(DIR*)>("readdir64")(directory);
}

ssize_t getdents64(int fd, void* buffer, size_t length) {
    if (ListingLimit() >= 0 && ++g_getdentsCalls >= 2) {
        errno = EIO;
        return -1;
    }
    return Next<ssize_t (*)(int, void*, size_t)>("getdents64")(fd, buffer, length);
}

}  // extern "C"
