#pragma once

#include <memory>

#include "core/code_page.h"
#include "core/file_system.h"

namespace quillet::platform {

// The file system of the machine the program runs on: POSIX calls on Linux, the Win32 calls on
// Windows. `codePage` is the one the program walks texts by, for the platforms whose paths are
// walked character by character.
std::unique_ptr<FileSystem> MakeSystemFileSystem(CodePage codePage);

}  // namespace quillet::platform
