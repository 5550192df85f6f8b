#include "platform/system_info.h"

#include <algorithm>
#include <limits>

#include "texts/texts.h"

namespace quillet::platform {

CodePage CodePageFromLocale() {
    // Windows walks every multibyte text by the system's ANSI code page, whatever the user's
    // locale: the file names, the command line and the scripts all come in it.
    switch (::GetACP()) {
        case 932:
            return CodePage::Cp932;
        case 936:
            return CodePage::Cp936;
        case 949:
            return CodePage::Cp949;
        case 950:
            return CodePage::Cp950;
        default:
            return CodePage::None;  // a single-byte code page: every byte is a character
    }
}

const TextTable& SystemTexts() {
    return texts::ForWindows(::GetUserDefaultUILanguage(), ::GetACP());
}

std::uint64_t AvailableMemoryBytes(const std::string& /*systemRoot*/) {
    // The smaller of the memory the system has free and the address space the process has
    // left: a run past either fails or pages the machine to a halt.
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (::GlobalMemoryStatusEx(&status) == FALSE || status.ullAvailPhys == 0) {
        // Unknown: the allocation itself is then the only guard.
        return std::numeric_limits<std::uint64_t>::max();
    }
    return std::min<std::uint64_t>(status.ullAvailPhys, status.ullAvailVirtual);
}

}  // namespace quillet::platform
