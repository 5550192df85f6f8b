#include "cli/standard_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/posix_file_system.h"

namespace quillet::cli {

namespace {

// Writes to a descriptor that the process was given: a pipe, a terminal, a file the shell
// opened. Each piece still reaches it in as few writes as it takes.
class DescriptorOutput final : public OutputFile {
public:
    DescriptorOutput(int descriptor, bool durable) noexcept
        : m_descriptor(descriptor), m_durable(durable) {}

    void Write(const char* bytes, std::size_t count) override {
        platform::WriteAll(m_descriptor, bytes, count);
    }

    void Close() override {
        // The descriptor belongs to the process; only the promise that the script is on disk
        // is kept here, where the descriptor leads to a disk at all.
        if (m_durable && ::fsync(m_descriptor) != 0) {
            throw CFileException(errno);
        }
    }

    void Abort() noexcept override {}

private:
    int m_descriptor;
    bool m_durable;
};

}  // namespace

bool StandardOutputIsFile(const std::string& path) {
    struct stat descriptorStatus {};
    struct stat fileStatus {};
    return path.find('\0') == std::string::npos && ::fstat(STDOUT_FILENO, &descriptorStatus) == 0 &&
           ::stat(path.c_str(), &fileStatus) == 0 && descriptorStatus.st_dev == fileStatus.st_dev &&
           descriptorStatus.st_ino == fileStatus.st_ino;
}

std::unique_ptr<OutputFile> OpenStandardOutput() {
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) != 0) {
        return nullptr;
    }
    return std::make_unique<DescriptorOutput>(STDOUT_FILENO,
                                              S_ISREG(status.st_mode) || S_ISBLK(status.st_mode));
}

}  // namespace quillet::cli
