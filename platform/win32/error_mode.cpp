/*
 * Adds the two flags to the process's current error mode rather than replacing it.
 */
#include "platform/win32/error_mode.h"

namespace quillet::platform {

void QuietSystemErrorBoxes() noexcept {
    ::SetErrorMode(::GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

}  // namespace quillet::platform
