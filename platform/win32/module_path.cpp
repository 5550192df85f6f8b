#include <array>

#include "platform/module_names.h"

namespace quillet::platform {

std::string ModulePath(const std::string& fallback) {
    std::array<char, MAX_PATH> buffer{};
    const DWORD length =
        ::GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A path that filled the buffer was cut short.
    if (length == 0 || length >= buffer.size()) {
        return fallback;
    }
    return {buffer.data(), length};
}

}  // namespace quillet::platform
