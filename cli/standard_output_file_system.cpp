/*
 * Routes each call by comparing the path with kPath: any other path goes unchanged to the wrapped
 * file system, while "-" is answered from the process's standard output, which is never replaced
 * and never reported as existing.
 */
#include "cli/standard_output_file_system.h"

#include "cli/standard_output.h"

namespace quillet::cli {

bool StandardOutputFileSystem::Exists(const std::string& path) {
    return path != kPath && ForwardingFileSystem::Exists(path);
}

bool StandardOutputFileSystem::IsSameFile(const std::string& left, const std::string& right) {
    if (left != kPath && right != kPath) {
        return ForwardingFileSystem::IsSameFile(left, right);
    }
    // With both "-", the other is the base script: the file named "-", never standard input.
    return StandardOutputIsFile(left == kPath ? right : left);
}

std::unique_ptr<OutputFile> StandardOutputFileSystem::OpenOutput(const std::string& path) {
    // OpenStandardOutput gives nullptr when the process has no standard output.
    return path == kPath ? OpenStandardOutput() : ForwardingFileSystem::OpenOutput(path);
}

std::unique_ptr<OutputFile> StandardOutputFileSystem::OpenReplacingOutput(const std::string& path) {
    return path == kPath ? nullptr : ForwardingFileSystem::OpenReplacingOutput(path);
}

}  // namespace quillet::cli
