#include "platform/posix/unfinished_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <utility>

#include "platform/interrupt_cleanup.h"

namespace quillet::platform {

namespace {

// The files a handler removes. A run has two at most (the temporary file of a replacement and
// a new output never both); a few more slots cost nothing. A handler may interrupt a Guard or
// a Release at any point: a slot is filled only with a file whose fields are all set, and a
// file leaves its slot before those fields may change.
using Slot = std::atomic<const UnfinishedFile*>;
static_assert(Slot::is_always_lock_free);
std::array<Slot, 4> g_unfinished{};

constexpr std::array kInterruptions{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RemoveAndEnd(int signal) {
    const int savedError = errno;
    for (Slot& slot : g_unfinished) {
        if (const UnfinishedFile* file = slot.exchange(nullptr)) {
            file->Remove();
        }
    }
    // The signal again, with its default action: the program ends as it would have without
    // this handler, and whoever started it sees which signal ended it. It is blocked while the
    // handler runs, so it arrives as soon as the handler returns.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    errno = savedError;
}

sigset_t Interruptions() noexcept {
    sigset_t set{};
    sigemptyset(&set);
    for (const int signal : kInterruptions) {
        sigaddset(&set, signal);
    }
    return set;
}

}  // namespace

void UnfinishedFile::Guard(int folder, std::string name, dev_t device, ino_t inode) {
    Release();
    m_folder = folder;
    m_name = std::move(name);
    m_device = device;
    m_inode = inode;
    for (Slot& slot : g_unfinished) {
        const UnfinishedFile* empty = nullptr;
        if (slot.compare_exchange_strong(empty, this)) {
            m_guarded = true;
            return;
        }
    }
}

void UnfinishedFile::Remove() const noexcept {
    // fstatat and unlinkat are async-signal-safe; the name's bytes are only read.
    struct stat status {};
    if (m_folder >= 0 && ::fstatat(m_folder, m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        status.st_dev == m_device && status.st_ino == m_inode) {
        ::unlinkat(m_folder, m_name.c_str(), 0);
    }
}

void UnfinishedFile::Release() noexcept {
    if (!m_guarded) {
        return;
    }
    m_guarded = false;
    for (Slot& slot : g_unfinished) {
        const UnfinishedFile* self = this;
        if (slot.compare_exchange_strong(self, nullptr)) {
            return;
        }
    }
}

InterruptsHeldBack::InterruptsHeldBack() noexcept {
    const sigset_t interruptions = Interruptions();
    ::pthread_sigmask(SIG_BLOCK, &interruptions, &m_previous);
}

InterruptsHeldBack::~InterruptsHeldBack() {
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

void RemoveUnfinishedFilesOnInterrupt() {
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    // One interruption's handler is not interrupted by another's.
    action.sa_mask = Interruptions();
    for (const int signal : kInterruptions) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler != SIG_IGN) {
            ::sigaction(signal, &action, nullptr);
        }
    }
}

}  // namespace quillet::platform
