#include "platform/module_names.h"

namespace quillet::platform {
namespace {

#ifdef _WIN32
// Windows takes either slash, and a path may start with a drive such as "C:" and no slash.
bool IsSeparator(char byte) {
    return byte == '\\' || byte == '/';
}
std::size_t FilePartStart(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}
#else
bool IsSeparator(char byte) {
    return byte == '/';
}
std::size_t FilePartStart(std::string_view /*path*/) {
    return 0;
}
#endif

}  // namespace

ModuleNames NamesFromModulePath(std::string_view modulePath, CodePage codePage) {
    // The file part begins after the last separator that is a character of its own: a
    // Shift_JIS second byte can be 0x5C.
    std::size_t nameStart = FilePartStart(modulePath);
    WalkCharacters(modulePath, codePage, [&](std::size_t position, std::size_t length) {
        if (length == 1 && IsSeparator(modulePath[position])) {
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

}  // namespace quillet::platform
