// quillet-cli.exe: the generation run of Quillet's dialog, from the Windows command line.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "cli/program.h"
#include "platform/win32/error_mode.h"

int main(int argc, char** argv) {
    quillet::platform::QuietSystemErrorBoxes();
    // The script's bytes go out as they are: no CR is put before a line feed.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // The arguments arrive in the system's ANSI code page, the bytes the file calls take.
    return quillet::cli::RunMain(argc, argv);
}
