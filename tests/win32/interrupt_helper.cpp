// Holds a script half written, as a run of quillet-cli.exe does, until a console control event
// ends the program:
//   interrupt_helper new PATH       a new script at PATH
//   interrupt_helper replace PATH   the replacement of the existing file at PATH
// Writes "ready" to standard output once part of the script is written, then waits.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/interrupt_cleanup.h"
#include "platform/replacement_output.h"
#include "platform/system_info.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        return 2;
    }
    quillet::platform::RemoveUnfinishedFilesOnInterrupt();
    const std::string mode = argv[1];
    const std::string path = argv[2];
    const quillet::CodePage codePage = quillet::platform::CodePageFromLocale();
    std::unique_ptr<quillet::OutputFile> file;
    if (mode == "new") {
        file = quillet::platform::OpenNewOutput(path, codePage);
    } else if (mode == "replace") {
        file = std::move(quillet::platform::OpenReplacement(path, codePage).file);
    }
    if (!file) {
        return 3;
    }
    const std::string part = ";---- HEADER\nOPEN \"C:\\dwg\\a.dwg\"\n";
    file->Write(part.data(), part.size());
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    ::Sleep(INFINITE);
    return 4;
}
