#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>

namespace quillet::platform {

void OccupyClosedStandardDescriptors() noexcept {
    // In ascending order: each open takes the lowest free number, which is then `fd` itself.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) == -1) {
            const int flags = fd == STDERR_FILENO ? O_WRONLY : O_RDONLY;
            ::open("/dev/null", flags);  // NOLINT(*-vararg): takes the lowest free number, fd
        }
    }
}

}  // namespace quillet::platform
