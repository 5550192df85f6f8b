#include "platform/win32/gui/module.h"

#include <map>

#include "platform/win32/gui/text.h"

namespace quillet {
namespace {

// Which group each big icon came from, to find its small image.
std::map<HICON, int>& IconGroups() {
    static std::map<HICON, int> groups;
    return groups;
}

HICON LoadIconSized(int id, int metricX, int metricY) {
    return static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id),
                                           IMAGE_ICON, ::GetSystemMetrics(metricX),
                                           ::GetSystemMetrics(metricY), LR_SHARED));
}

}  // namespace

HICON LoadIcon(int id) {
    const HICON icon = LoadIconSized(id, SM_CXICON, SM_CYICON);
    if (icon != nullptr) {
        IconGroups()[icon] = id;
    }
    return icon;
}

HICON LoadSmallIconFor(HICON bigIcon) {
    const auto found = IconGroups().find(bigIcon);
    return found != IconGroups().end() ? LoadIconSized(found->second, SM_CXSMICON, SM_CYSMICON)
                                       : nullptr;
}

std::string LoadString(int id) {
    // The string table is the program's data (UTF-8), shared with the other backend.
    const StringResource* found = FindStringResource(id);
    return found != nullptr ? win32::Utf8ToAnsi(found->text) : std::string();
}

std::string ToProgramText(std::string_view utf8) {
    return win32::Utf8ToAnsi(utf8);
}

std::string FromProgramText(std::string_view text) {
    return win32::AnsiToUtf8(text);
}

}  // namespace quillet
