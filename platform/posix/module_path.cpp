/*
 * Reads the running executable's path from the /proc/self/exe link, or returns the caller's
 * fallback.
 */
#include <unistd.h>

#include <array>
#include <climits>

#include "platform/module_names.h"

namespace quillet::platform {

std::string ModulePath(const std::string& fallback) {
    std::array<char, PATH_MAX> buffer{};
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    // readlink adds no NUL, and a result that fills the whole buffer may have been cut short.
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
        return fallback;
    }
    return {buffer.data(), static_cast<std::size_t>(length)};
}

}  // namespace quillet::platform
