// A file layer that fails at its k-th operation, for every k of a complete run: each run must
// end in the cancellation message alone, with both files closed, no descriptor left open, and
// nothing done after the failure but closing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/generation.h"
#include "core/prompter.h"
#include "platform/posix/posix_file_system.h"
#include "platform/system_info.h"
#include "support/descriptors.h"
#include "support/instrumented_file_system.h"
#include "support/messages.h"
#include "support/run_folder.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace quillet {
namespace {

using testing::CurrentDirectoryGuard;
using testing::InstrumentedFileSystem;
using testing::OpenDescriptors;
using testing::ReadFile;
using testing::RunFolder;
using testing::ScriptedPrompter;
using testing::ShownMessage;
using testing::TempDir;

class FaultInjectionTest : public ::testing::Test {
protected:
    std::vector<ShownMessage> Run(InstrumentedFileSystem& fileSystem) {
        ScriptedPrompter prompter(run.outputPath);
        GenerateScript(run.settings,
                       {prompter, fileSystem, CodePage::Cp932, platform::AvailableMemoryBytes()});
        return prompter.Shown();
    }

    TempDir dir;
    CurrentDirectoryGuard cwdGuard;
    RunFolder run{dir, {"a.dwg", "b.dwg", "c.dwg"}, "OPEN <TARGET_FILEPATH>\r\n"};
    platform::PosixFileSystem posix;
};

bool IsClosing(const std::string& operation) {
    return operation == "Output.Abort" || operation == "Base.Abort";
}

TEST_F(FaultInjectionTest, EveryFailingOperationEndsInTheCancellationWithFilesClosed) {
    InstrumentedFileSystem clean(posix);
    ASSERT_EQ(Run(clean),
              (std::vector<ShownMessage>{{std::string(messages::kGenerated), MB_ICONINFORMATION}}));
    const std::string complete = ReadFile(run.outputPath);
    const std::vector<std::string> operations = clean.log;
    ASSERT_GE(operations.size(), 15U) << "a full run touches the files at every step";
    // The loop below learns the operations from this run, so an operation the run drops would
    // simply vanish from it: the end, where the script is made durable and the files are let
    // go, is pinned down here.
    const std::vector<std::string> ending(operations.end() - 3, operations.end());
    EXPECT_EQ(ending, (std::vector<std::string>{"Output.Write", "Output.Close", "Base.Close"}))
        << "a clean run ends with the footer, then closes the output and the base script";

    const std::vector<ShownMessage> cancelled{
        {std::string(messages::kCancelled), MB_ICONEXCLAMATION}};
    for (std::size_t failAt = 0; failAt < operations.size(); ++failAt) {
        SCOPED_TRACE("failing operation " + std::to_string(failAt + 1) + ": " + operations[failAt]);
        std::filesystem::remove(run.outputPath);
        const auto descriptorsBefore = OpenDescriptors();

        InstrumentedFileSystem failing(posix);
        std::size_t seen = 0;
        failing.beforeEach = [&](const std::string&) {
            if (seen++ == failAt) {
                throw CFileException(5);
            }
        };
        EXPECT_EQ(Run(failing), cancelled);

        EXPECT_EQ(OpenDescriptors(), descriptorsBefore) << "a file was left open";
        ASSERT_GT(failing.log.size(), failAt);
        EXPECT_EQ(failing.log[failAt], operations[failAt]);
        for (std::size_t later = failAt + 1; later < failing.log.size(); ++later) {
            EXPECT_TRUE(IsClosing(failing.log[later]))
                << failing.log[later] << " came after the failure";
        }
        if (std::filesystem::exists(run.outputPath)) {
            const std::string written = ReadFile(run.outputPath);
            EXPECT_EQ(written, complete.substr(0, written.size()))
                << "the output holds only what was written before the failure";
        }
    }
}

}  // namespace
}  // namespace quillet
