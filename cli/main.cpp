// quillet-cli: the generation run of Quillet's dialog, from the command line.
#include <csignal>

#include "cli/program.h"
#include "platform/interrupt_cleanup.h"
#include "platform/large_blocks.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
    quillet::platform::OccupyClosedStandardDescriptors();
    // A reader that goes away (quillet-cli ... - | head) makes the write fail, and the run ends
    // with its cancellation message and status 1 instead of dying silently.
    std::signal(SIGPIPE, SIG_IGN);
    // Ctrl+C, a closed terminal or a kill leave no temporary file and no unfinished script.
    quillet::platform::RemoveUnfinishedFilesOnInterrupt();
    quillet::platform::TakeLargeBlocksInHugePages();
    return quillet::cli::RunMain(argc, argv);
}
