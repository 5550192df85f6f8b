// quillet-cli: the generation run of Quillet's dialog, from the command line.
#include <csignal>
#include <exception>
#include <span>
#include <string_view>
#include <vector>

#include "cli/program.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
    quillet::platform::OccupyClosedStandardDescriptors();
    // A reader that goes away (quillet-cli ... - | head) makes the write fail, and the run ends
    // with its cancellation message and status 1 instead of dying silently.
    std::signal(SIGPIPE, SIG_IGN);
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
