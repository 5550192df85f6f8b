#include "platform/system_file_system.h"

#include "platform/posix/posix_file_system.h"

namespace quillet::platform {

std::unique_ptr<FileSystem> MakeSystemFileSystem(CodePage /*codePage*/) {
    // POSIX paths hold no separator byte inside a character: '/' never follows a lead byte in
    // the encodings Linux uses for file names.
    return std::make_unique<PosixFileSystem>();
}

}  // namespace quillet::platform
