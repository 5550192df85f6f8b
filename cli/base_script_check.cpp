/*
 * Decides whether a folder text given on the command line depends on a current folder or drive,
 * under POSIX or Windows path rules.
 */
#include "cli/base_script_check.h"

#include <algorithm>
#include <array>

#include "core/ascii.h"
#include "core/expansion.h"

namespace quillet::cli {

bool FolderTextIsRelative(std::string_view folder, bool windowsPaths) {
    const auto separator = [&](std::size_t at) {
        return at < folder.size() && (folder[at] == '/' || (windowsPaths && folder[at] == '\\'));
    };
    if (!windowsPaths) {
        return !separator(0);
    }
    const bool network = separator(0) && separator(1);
    // A drive path is a letter, a colon and a separator, as in "C:/dwg"; "Z:t1" fails at
    // separator(2).
    const bool drive =
        folder.size() >= 2 && folder[1] == ':' && separator(2) && ascii::IsLetter(folder[0]);
    return !network && !drive;
}

}  // namespace quillet::cli
