// quillet-cli.exe: the generation run of Quillet's dialog, from the Windows command line.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "cli/program.h"
#include "platform/interrupt_cleanup.h"
#include "platform/large_blocks.h"
#include "platform/win32/error_mode.h"
#include "platform/win32/exact_ansi.h"

namespace {

// The arguments in the system's ANSI code page, the bytes the file calls take. The system's
// own ANSI copy of the command line spells a character the code page lacks with a look-alike
// (Muller for Müller, '\' for '¥'): a path such as that names another file, which the run
// would read or replace in good faith. Such an argument keeps its look-alike with a NUL byte
// after it instead, and a path holding a NUL byte names no file at all: the run refuses it
// with the warning of the path it stands for (the base script's, the folder's, the output's).
std::vector<std::string> ArgumentsInAnsi() {
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* const wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    const std::span<LPWSTR> given(wide, static_cast<std::size_t>(count));
    for (std::size_t index = 1; index < given.size(); ++index) {
        std::string& argument = arguments.emplace_back();
        if (!quillet::platform::ToAnsiExactly(given[index], argument)) {
            argument.push_back('\0');
        }
    }
    ::LocalFree(wide);
    return arguments;
}

}  // namespace

int main() {
    quillet::platform::QuietSystemErrorBoxes();
    // The script's bytes go out as they are: no CR is put before a line feed.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // Ctrl+C, Ctrl+Break or a closed console leave no temporary file and no unfinished script.
    quillet::platform::RemoveUnfinishedFilesOnInterrupt();
    quillet::platform::TakeLargeBlocksInHugePages();
    return quillet::cli::RunMain(ArgumentsInAnsi());
}
