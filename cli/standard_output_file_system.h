#pragma once

#include <string_view>

#include "core/file_system.h"

namespace quillet::cli {

// The run's file operations, with the output path "-" standing for the process's standard
// output, already open: it exists for no question, is neither held exclusively nor emptied,
// and is left open after the run. Every other path, "./-" included, goes to the file system
// beneath.
class StandardOutputFileSystem final : public ForwardingFileSystem {
public:
    static constexpr std::string_view kPath = "-";

    explicit StandardOutputFileSystem(FileSystem& inner) noexcept : ForwardingFileSystem(inner) {}

    bool Exists(const std::string& path) override;
    // A base script that is the very file standard output writes to counts as the same file;
    // "-" as the base script is the file of that name.
    bool IsSameFile(const std::string& left, const std::string& right) override;
    std::unique_ptr<OutputFile> OpenOutput(const std::string& path) override;
    // Bytes sent to standard output cannot be taken back.
    std::unique_ptr<OutputFile> OpenReplacingOutput(const std::string& path) override;
};

}  // namespace quillet::cli
