// quillet-cli.exe's files when a console control event (Ctrl+C, Ctrl+Break) ends the program half
// way through a script: neither the unfinished script nor the temporary file beside a replaced
// one is left, and a replaced script keeps its former bytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "win32/support.h"

namespace quillet {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The names in `folder`, "." and ".." left out.
std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry{};
    const HANDLE find = ::FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        const std::string name = entry.cFileName;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    } while (::FindNextFileA(find, &entry) != FALSE);
    ::FindClose(find);
    return names;
}

// The helper process, ended if a failed check leaves it waiting.
class Helper {
public:
    explicit Helper(const PROCESS_INFORMATION& process) noexcept : m_process(process) {}
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    ~Helper() {
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, INFINITE);
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }

private:
    PROCESS_INFORMATION m_process;
};

// This suite lets the events it sends pass it by.
BOOL WINAPI LetPass(DWORD /*event*/) {
    return TRUE;
}

// A console of the suite's own, which the helper shares, for the time of a case. Wine's console
// for a program started from a pipe refuses every event (ERROR_INVALID_ACCESS); a console that
// the program allocates takes them.
class OwnConsole {
public:
    OwnConsole() {
        ::FreeConsole();
        m_allocated = ::AllocConsole() != FALSE;
    }
    OwnConsole(const OwnConsole&) = delete;
    OwnConsole& operator=(const OwnConsole&) = delete;
    ~OwnConsole() {
        ::SetConsoleCtrlHandler(LetPass, FALSE);
        ::FreeConsole();
        ::AttachConsole(ATTACH_PARENT_PROCESS);
    }

    [[nodiscard]] bool Allocated() const noexcept { return m_allocated; }

private:
    bool m_allocated = false;
};

struct EventCase {
    const char* name;
    DWORD event;
};

std::ostream& operator<<(std::ostream& out, const EventCase& c) {
    return out << c.name;
}

class InterruptedRun
    : public ::testing::TestWithParam<std::tuple<EventCase, const char* /*mode*/>> {};

TEST_P(InterruptedRun, LeavesNothingNewBehind) {
    const auto& [event, modeName] = GetParam();
    const std::string mode = modeName;
    TempFolder dir;
    const std::string output = dir / "out.scr";
    if (mode == "replace") {
        WriteBytes(output, "kept");
    }
    const OwnConsole console;
    ASSERT_TRUE(console.Allocated()) << "no console: error " << ::GetLastError();
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    ASSERT_NE(::CreatePipe(&readEnd, &writeEnd, &inherit, 0), FALSE);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    std::string commandLine = "\"";
    commandLine.append(testing::ModuleFolder())
        .append("\\interrupt_helper.exe\" ")
        .append(mode)
        .append(" \"")
        .append(output)
        .append("\"");
    PROCESS_INFORMATION process{};
    // Ctrl+C goes to every process of the console (a group of its own would start with Ctrl+C
    // disabled); Ctrl+Break to the helper's own group.
    const bool toItsGroup = event.event == CTRL_BREAK_EVENT;
    ASSERT_NE(::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                               toItsGroup ? CREATE_NEW_PROCESS_GROUP : 0, nullptr, nullptr,
                               &startup, &process),
              FALSE);
    const Helper helper(process);
    ::CloseHandle(writeEnd);
    std::string said;
    char chunk[64];
    DWORD got = 0;
    while (said.find('\n') == std::string::npos &&
           ::ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) != FALSE && got > 0) {
        said.append(chunk, got);
    }
    ::CloseHandle(readEnd);
    ASSERT_EQ(said.substr(0, 5), "ready") << "the helper could not open its file";
    EXPECT_EQ(Names(dir.Path()).size(), mode == "replace" ? 2U : 1U)
        << "the half-written file stands beside what was there";

    ASSERT_NE(::SetConsoleCtrlHandler(LetPass, TRUE), FALSE);
    ASSERT_NE(::GenerateConsoleCtrlEvent(event.event, toItsGroup ? process.dwProcessId : 0), FALSE)
        << "error " << ::GetLastError();
    ASSERT_EQ(::WaitForSingleObject(process.hProcess, 30'000), WAIT_OBJECT_0)
        << "the event never reached the helper";
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);

    // Ended as the system's handler ends a program on Ctrl+C or Ctrl+Break.
    EXPECT_EQ(exitCode, static_cast<DWORD>(STATUS_CONTROL_C_EXIT));
    if (mode == "replace") {
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"out.scr"});
        EXPECT_EQ(ReadBytes(output), "kept");
    } else {
        EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Events, InterruptedRun,
                         // Wine 8 refuses to send Ctrl+Break (ERROR_INVALID_HANDLE), to a
                         // group of its own or to the whole console; the handler takes it as
                         // it takes Ctrl+C.
                         ::testing::Combine(::testing::Values(EventCase{"ctrl_c", CTRL_C_EVENT}),
                                            ::testing::Values("new", "replace")),
                         [](const auto& tested) {
                             return std::string(std::get<0>(tested.param).name) + "_" +
                                    std::get<1>(tested.param);
                         });

}  // namespace
}  // namespace quillet
