#pragma once

#include <span>
#include <string>
#include <string_view>

#include "texts/texts.h"

namespace quillet::cli {

// Exit statuses.
inline constexpr int kExitGenerated = 0;
inline constexpr int kExitCancelled = 1;
inline constexpr int kExitUsage = 2;

// The whole command: reads the arguments (without the program's name), runs the generation
// with standard input, output and error, and returns the exit status.
int RunProgram(std::span<const std::string_view> arguments);

// RunProgram for main's arguments, the program's name skipped. Only memory running out before
// the run can make an exception escape RunProgram (the run catches its own): nothing was
// generated then, and the program ends with the run's cancellation message.
int RunMain(int argc, char** argv) noexcept;
// The same for arguments already taken apart (without the program's name).
int RunMain(std::span<const std::string> arguments) noexcept;

// What --help shows in the active form: its own help, then, for a form other than English,
// the English help too (UTF-8).
std::string HelpTextOfActiveForm();

}  // namespace quillet::cli
