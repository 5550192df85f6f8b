// A quillet-cli run that fails or is interrupted leaves nothing new behind: no empty script from
// a mistyped base script, no temporary file and no unfinished script after Ctrl+C, a closed
// terminal or a kill, and an existing script exactly as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace quillet {
namespace {

using testing::Finished;
using testing::Interruption;
using testing::Launch;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

const std::string kProgram = QUILLET_CLI_PATH;
const std::string kFormer = "yesterday's script\r\n";

// Every file under `root` with its bytes: what a run leaves behind, all of it.
std::map<std::string, std::string> Contents(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string relative = std::filesystem::relative(entry.path(), root).string();
        files[relative] = entry.is_regular_file() ? ReadFile(entry.path().string()) : "<folder>";
    }
    return files;
}

// A folder of drawings and a base script that make a script of about 1.2 MB, several times the
// program's output buffer: an interrupted run has written part of it.
class RunFolder {
public:
    RunFolder() {
        std::filesystem::create_directories(dir / "dwg/sub");
        for (int index = 0; index < 30; ++index) {
            WriteFile(dir / ("dwg/d" + std::to_string(index) + ".dwg"), "");
            WriteFile(dir / ("dwg/sub/s" + std::to_string(index) + ".dwg"), "");
        }
        std::string base = "OPEN \"<TARGET_FILEPATH>\"\r\n";
        for (int line = 0; line < 200; ++line) {
            base += "; " + std::string(100, 'x') + "\r\n";
        }
        WriteFile(dir / "base.scr", base + "QSAVE\r\n");
    }

    [[nodiscard]] Launch Run(std::vector<std::string> options,
                             std::vector<std::string> environment = {}) const {
        std::vector<std::string> arguments{kProgram};
        arguments.insert(arguments.end(), options.begin(), options.end());
        for (const char* operand : {"base.scr", "", "out.scr"}) {
            arguments.emplace_back(*operand == '\0' ? dir / "dwg" : operand);
        }
        return {.arguments = std::move(arguments),
                .workingDirectory = dir.Path(),
                .environment = std::move(environment)};
    }

    TempDir dir;
};

enum class Output { kNew, kExisting };

std::ostream& operator<<(std::ostream& out, Output output) {
    return out << (output == Output::kNew ? "new" : "existing");
}

// ---- A run that fails ----------------------------------------------------------------------

struct FailureCase {
    const char* scenario;
    // Makes the run fail; returns what must be undone afterwards (a lock's descriptor), or -1.
    int (*prepare)(const RunFolder& folder);
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.scenario;
}

class FailedRunTest : public ::testing::TestWithParam<std::tuple<FailureCase, Output>> {};

TEST_P(FailedRunTest, LeavesNoNewFileAndTheExistingScriptAsItWas) {
    const auto& [failure, output] = GetParam();
    const RunFolder folder;
    if (output == Output::kExisting) {
        WriteFile(folder.dir / "out.scr", kFormer);
    }
    const int held = failure.prepare(folder);
    const std::map<std::string, std::string> before = Contents(folder.dir.Path());

    const Finished finished = RunProgram(folder.Run({"-y"}));
    if (held >= 0) {
        ::close(held);
    }

    EXPECT_EQ(finished.exitStatus, 1) << finished.err;
    EXPECT_EQ(Contents(folder.dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRunTest,
    ::testing::Combine(
        ::testing::Values(FailureCase{"missing base script",
                                      [](const RunFolder& folder) {
                                          std::filesystem::remove(folder.dir / "base.scr");
                                          return -1;
                                      }},
                          // Held by another program, as an editor or a running CAD holds it.
                          FailureCase{"base script held by another program",
                                      [](const RunFolder& folder) {
                                          const std::string path = folder.dir / "base.scr";
                                          const int fd = ::open(path.c_str(), O_RDONLY);
                                          if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
                                              throw std::runtime_error("cannot hold " + path);
                                          }
                                          return fd;
                                      }}),
        ::testing::Values(Output::kNew, Output::kExisting)),
    [](const auto& tested) {
        std::string name = std::get<0>(tested.param).scenario;
        name += std::get<1>(tested.param) == Output::kNew ? " new" : " existing";
        std::ranges::replace_if(
            name, [](char c) { return c == ' '; }, '_');
        return name;
    });

// ---- A run that is interrupted -------------------------------------------------------------

struct InterruptCase {
    const char* scenario;
    Output output;
    bool recursive;
};

std::ostream& operator<<(std::ostream& out, const InterruptCase& c) {
    return out << c.scenario;
}

class InterruptedRunTest : public ::testing::TestWithParam<std::tuple<InterruptCase, int>> {};

// The run is held up right after its first write into the file that becomes the script (by the
// fault shim: see support/fault_shim.cpp), and the signal comes then.
TEST_P(InterruptedRunTest, LeavesNothingNewAndDiesOfTheSignal) {
    const auto& [c, signal] = GetParam();
    const RunFolder folder;
    if (c.output == Output::kExisting) {
        WriteFile(folder.dir / "out.scr", kFormer);
    }
    const std::map<std::string, std::string> before = Contents(folder.dir.Path());
    // A replaced script is written to a temporary file beside it; a new one under its name.
    const std::string writtenFile = c.output == Output::kNew ? "out.scr" : ".quillet-*";
    std::vector<std::string> options{"-y"};
    if (c.recursive) {
        options.emplace_back("-r");
    }
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const Launch launch = folder.Run(
        options, {std::string("LD_PRELOAD=") + QUILLET_FAULT_SHIM_PATH,
                  "QUILLET_PAUSE_AFTER_WRITE=" + writtenFile,
                  "ASAN_OPTIONS=" + (sanitizer != nullptr ? std::string(sanitizer) + ":" : "") +
                      "verify_asan_link_order=0"});

    const Finished finished =
        RunProgram(launch, Interruption{"quillet-fault-shim: paused\n", signal});

    ASSERT_NE(finished.err.find("paused"), std::string::npos)
        << "the run never wrote into " << writtenFile << ": " << finished.err;
    EXPECT_EQ(finished.signal, signal) << "exit status " << finished.exitStatus;
    EXPECT_EQ(Contents(folder.dir.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterruptedRunTest,
    ::testing::Combine(::testing::Values(InterruptCase{"new", Output::kNew, false},
                                         InterruptCase{"replaced", Output::kExisting, false},
                                         InterruptCase{"tree_new", Output::kNew, true},
                                         InterruptCase{"tree_replaced", Output::kExisting, true}),
                       ::testing::Values(SIGINT, SIGTERM, SIGHUP)),
    [](const auto& tested) {
        return std::string(std::get<0>(tested.param).scenario) + "_" +
               sigabbrev_np(std::get<1>(tested.param));
    });

}  // namespace
}  // namespace quillet
