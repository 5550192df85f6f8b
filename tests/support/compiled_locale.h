#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace quillet::testing {

// The locale `name` ("ja_JP.UTF-8") compiled from the system's definition `source` ("ja_JP")
// and character map `charmap` ("UTF-8") into `folder`, so that a test does not depend on the
// locales the machine happens to have; use it with LOCPATH set to the folder. Returns why it
// could not be built, or an empty text.
inline std::string CompileLocale(const TempDir& folder, const std::string& source,
                                 const std::string& charmap, const std::string& name) {
    const std::string command = "localedef --no-warnings=ascii -f '" + charmap + "' -i '" + source +
                                "' '" + (folder / name) + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (std::filesystem::exists(folder / name)) {
        return {};
    }
    return "localedef could not build " + name + " (status " + std::to_string(status) +
           "); install the Debian package 'locales'";
}

}  // namespace quillet::testing
