// quillet-cli.exe: the generation run of Quillet's dialog, from the Windows command line.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <exception>
#include <span>
#include <string_view>
#include <vector>

#include "cli/program.h"
#include "platform/win32/error_mode.h"

int main(int argc, char** argv) {
    quillet::platform::QuietSystemErrorBoxes();
    // The script's bytes go out as they are: no CR is put before a line feed.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // The arguments arrive in the system's ANSI code page, the bytes the file calls take.
    const std::span<char*> given(argv, static_cast<std::size_t>(argc));
    std::vector<std::string_view> arguments;
    for (std::size_t index = 1; index < given.size(); ++index) {
        arguments.emplace_back(given[index]);
    }
    try {
        return quillet::cli::RunProgram(arguments);
    } catch (const std::exception&) {
        // Only memory running out before the run can bring an exception here (the run catches
        // its own): nothing was generated.
        return quillet::cli::ReportCancelled();
    }
}
