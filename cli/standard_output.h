#pragma once

#include <memory>
#include <string>

#include "core/file_system.h"

// The process's standard output as the system has it (POSIX here, Windows in win32/), for
// StandardOutputFileSystem.
namespace quillet::cli {

// True when standard output leads to the file that `path` names.
bool StandardOutputIsFile(const std::string& path);

// Standard output as the run's output, left open after the run; nothing when the process has
// none. Closing it makes the script durable where standard output leads to a disk.
std::unique_ptr<OutputFile> OpenStandardOutput();

}  // namespace quillet::cli
