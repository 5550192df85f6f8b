#include "platform/module_names.h"

#include <array>

namespace quillet::platform {

ModuleNames NamesFromModulePath(std::string_view modulePath, CodePage codePage) {
    // The file part begins after the last '\' or '/' that is a character of its own (a
    // Shift_JIS second byte can be 0x5C), or after a drive such as "C:".
    std::size_t nameStart = modulePath.size() >= 2 && modulePath[1] == ':' ? 2 : 0;
    WalkCharacters(modulePath, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && (modulePath[position] == '\\' || modulePath[position] == '/')) {
            nameStart = position + 1;
        }
    });
    const std::string_view name = modulePath.substr(nameStart);
    std::size_t cut = name.size();
    WalkCharacters(name, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && name[position] == '.' && position > 0) {
            cut = position;
        }
    });
    ModuleNames names;
    names.exeName = std::string(name.substr(0, cut));
    names.appTitle = names.exeName;
    names.helpFilePath = std::string(modulePath.substr(0, nameStart + cut)) + ".html";
    return names;
}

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
