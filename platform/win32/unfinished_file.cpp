#include "platform/win32/unfinished_file.h"

#include <array>

#include "platform/interrupt_cleanup.h"

namespace quillet::platform {

namespace {

std::recursive_mutex& HandlerLock() {
    static std::recursive_mutex lock;
    return lock;
}

// The guarded files' handles, under HandlerLock. A run has two at most (the temporary file of
// a replacement and a new output never both); a few more slots cost nothing.
std::array<HANDLE, 4> g_unfinished{};

// Called by the system in a thread of its own. Ends the program as the system's own handler
// does on Windows, with STATUS_CONTROL_C_EXIT, so that a batch file sees the run fail (Wine's
// handler ends it with 0).
BOOL WINAPI RemoveAndEnd(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            break;
        default:
            return FALSE;
    }
    // Kept until the program has ended: nothing may be finished or released meanwhile.
    HandlerLock().lock();
    for (HANDLE& file : g_unfinished) {
        if (file != nullptr) {
            MarkForDeletion(file, true);
            file = nullptr;
        }
    }
    ::ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

}  // namespace

bool MarkForDeletion(HANDLE file, bool deleteIt) noexcept {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = deleteIt ? TRUE : FALSE;
    return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition,
                                        sizeof disposition) != FALSE;
}

InterruptsHeldBack::InterruptsHeldBack() : m_lock(HandlerLock()) {}

void UnfinishedFile::Guard(HANDLE handle) noexcept {
    const InterruptsHeldBack heldBack;
    Release();
    for (HANDLE& slot : g_unfinished) {
        if (slot == nullptr) {
            slot = handle;
            m_handle = handle;
            return;
        }
    }
}

void UnfinishedFile::Release() noexcept {
    if (m_handle == nullptr) {
        return;
    }
    const InterruptsHeldBack heldBack;
    for (HANDLE& slot : g_unfinished) {
        if (slot == m_handle) {
            slot = nullptr;
        }
    }
    m_handle = nullptr;
}

void RemoveUnfinishedFilesOnInterrupt() {
    ::SetConsoleCtrlHandler(RemoveAndEnd, TRUE);
}

}  // namespace quillet::platform
