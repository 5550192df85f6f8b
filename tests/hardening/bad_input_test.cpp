// Hostile base scripts, target folders and outputs, one row each, given to quillet-cli as a user
// would give them. Every row checks the exit status, the lines on standard error, what stands at
// the output path afterwards, and that every other file under the test folder is exactly as it
// was: content, kind, rights and link targets.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/base_script_check.h"
#include "cli/options.h"
#include "platform/system_info.h"
#include "support/child_process.h"
#include "support/cli_messages.h"
#include "support/messages.h"
#include "support/scenario_name.h"
#include "support/temp_dir.h"
#include "texts/texts.h"

namespace quillet {
namespace {

using namespace std::string_literals;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The path to the built quillet-cli, set from the QUILLET_CLI_PATH macro that the build defines.
constexpr const char* kProgram = QUILLET_CLI_PATH;
// Used only when the tests run as root, to start the program as user and group 65534.
constexpr const char* kSetpriv = "/usr/bin/setpriv";

// The messages a row expects, as the run words them.
constexpr std::string_view kSuccess = messages::kGenerated;
constexpr std::string_view kCancelled = messages::kCancelled;
constexpr std::string_view kOutputWarning = messages::kOutputOpenFailed;
constexpr std::string_view kBaseWarning = messages::kBaseScriptOpenFailed;
constexpr std::string_view kFolderWarning = messages::kTargetFolderOpenFailed;
constexpr std::string_view kControlWarning = messages::kControlCharacterName;
// Unlike the texts above, this warning comes from the cli layer's own table.
constexpr std::string_view kNoPlaceholder = cli::warnings::kNoPlaceholder;

// The usage error for a header file that never ends.
std::string_view HeaderTooLarge() {
    // Built once and kept in a function-local static, so the view returned stays valid for as long
    // as the rows that hold it: usage text, then "/dev/zero: ", then the EFBIG reason.
    static const std::string text =
        std::string(cli::usage::kUnreadableFile) + "/dev/zero: " + std::strerror(EFBIG);
    return text;
}

// A message with the argument it names, such as the line of a list.
std::string_view Message(std::string_view text, std::string_view argument) {
    // Every text is interned in a static map so the string_views kept in Row::messages outlive
    // this call; map nodes do not move when others are inserted, and emplace of an existing key
    // returns the entry already there. Text and argument are joined without a separator.
    static std::map<std::string, std::string> texts;
    const std::string key = std::string(text) + std::string(argument);
    return texts.emplace(key, key).first->second;
}

// A warning that stops the run, as quillet-cli words it: the text without its full stop, the
// path it concerns with its control characters escaped, and the reason where there is one.
std::string_view Refused(std::string_view text, std::string_view path,
                         std::string_view reason = {}) {
    // Example: text "T." with path "plot.scr" and reason "R" gives "T: plot.scr: R"; with no
    // reason it gives "T: plot.scr".
    if (text.ends_with('.')) {
        text.remove_suffix(1);
    }
    std::string line = std::string(text) + ": " + std::string(path);
    if (!reason.empty()) {
        line += ": " + std::string(reason);
    }
    return Message(line, "");
}

// The strerror wording is interned, so the view survives later strerror calls.
std::string_view Reason(int error) {
    return Message(std::strerror(error), "");
}

// A run that failed to write its script after it began.
std::string_view CancelledAt(std::string_view path, int error) {
    // The cancel message itself becomes the refused line, followed by the path and the error's
    // wording.
    return Refused(kCancelled, path, Reason(error));
}

const std::string_view kNotAFile = texts::Japanese(TextId::kNotARegularFile);
const std::string_view kHeld = texts::Japanese(TextId::kHeldByAnotherProgram);
const std::string_view kSameFile = texts::Japanese(TextId::kSameFileAsOutput);

// What follows a usage error about operands in the wrong places.
constexpr std::string_view kUsageLines =
    "使い方: quillet-cli [OPTIONS] BASE_SCRIPT TARGET_FOLDER OUTPUT\n"
    "        quillet-cli [OPTIONS] --from-list LIST BASE_SCRIPT OUTPUT\n";

// Standard error as the program prints the messages: a line each, prefixed with its name.
std::string Lines(const std::vector<std::string_view>& texts) {
    // A newline inside a message becomes a space, so a message spanning two lines is still
    // expected as one line: "a\nb" gives "quillet-cli: a b\n".
    std::string lines;
    for (const std::string_view text : texts) {
        std::string line = "quillet-cli: " + std::string(text);
        for (char& c : line) {
            c = c == '\n' ? ' ' : c;
        }
        lines += line + "\n";
    }
    return lines;
}

// Each copy shows every value of its entry, so a wrong name, title or path shows in the output.
constexpr std::string_view kBase =
    "<TARGET_FNAMEEXT>|<TARGET_FNAMETITLE>|<TARGET_FILEPATH>|<TARGET_FOLDER>\n";
constexpr std::string_view kHeader = "HEAD\n";
constexpr std::string_view kFooter = "FOOT\n";
// The content ExistingOutput writes, so a kUntouched row can tell the old file is still there.
constexpr std::string_view kFormer = "former content";

// Files larger than this are compared by size and change time only (the sparse 64 GiB file).
constexpr std::uintmax_t kLargestCompared = std::uintmax_t{1} << 20;

// What stands at a path: its kind, rights and content (or link target).
std::string Describe(const std::filesystem::path& path) {
    // lstat describes a symbolic link itself rather than its target; st_mode carries the file type
    // bits as well as the rights, so a change of kind shows.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        return "(missing)";
    }
    std::string text = "mode " + std::to_string(status.st_mode) + " ";
    if (S_ISLNK(status.st_mode)) {
        return text + "-> " + std::filesystem::read_symlink(path).string();
    }
    // Non-regular files and empty regular files are described by their mode alone.
    if (!S_ISREG(status.st_mode) || status.st_size == 0) {
        return text;
    }
    // A large file is never read; its change time moves on any write or chmod, so an alteration
    // still shows without reading 64 GiB.
    if (static_cast<std::uintmax_t>(status.st_size) > kLargestCompared) {
        return text + "size " + std::to_string(status.st_size) + " changed " +
               std::to_string(status.st_ctim.tv_sec) + "." + std::to_string(status.st_ctim.tv_nsec);
    }
    return text + ReadFile(path.string());
}

// Every path under `root` (symbolic links not followed) and what stands there.
std::map<std::string, std::string> Snapshot(const std::string& root) {
    // The iterator's default options do not descend through symbolic links to folders, so links
    // like "big" or "l-up" are recorded as links and their targets are not walked.
    std::map<std::string, std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(root);
         it != std::filesystem::recursive_directory_iterator(); ++it) {
        files[it->path().string()] = Describe(it->path());
    }
    return files;
}

// What the row expects at the output path once the run ends.
enum class Output {
    kWritten,    // the output holds exactly the expected bytes
    kUntouched,  // whatever stood at the output path is as it was
    kMissing,    // nothing stands at the output path
};

class BadInputTest;

// An aggregate filled positionally in the rows below, so field order matters: a row that needs
// usageLines must spell out every field before it, as the "nullptr, false, "all.scr", 30, true"
// tails do.
struct Row {
    const char* scenario{};
    // Builds the row's files; returns why the row cannot run here, or nothing.
    std::function<std::string(BadInputTest&)> arrange{};
    std::vector<std::string> arguments{};  // the operands and options, in the test folder
    int exitStatus{};
    std::vector<std::string_view> messages{};  // the lines on standard error
    Output output{};
    // The output's bytes (kWritten), given the test folder's canonical path.
    std::function<std::string(const BadInputTest&)> expected{};
    // Root passes file-rights checks, so rows that expect EACCES would otherwise not see it.
    bool unprivileged = false;  // run as "nobody" when the tests run as root
    std::string outputPath = "all.scr";
    // A run that takes longer is taken for one that hangs. The rows of a million entries get
    // more: a sanitized build on a busy machine needs it.
    int timeoutSeconds = 30;
    bool usageLines = false;  // the usage lines follow the messages
};

// Lets googletest print a row as its scenario text rather than dumping the struct's bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.scenario;
}

// The test folder holds the base script "plot.scr", the header and footer files and the target
// folder "dwg" with one drawing; the program runs in the test folder.
class BadInputTest : public ::testing::TestWithParam<Row> {
public:
    // root is canonical, so the paths built from it contain no symbolic links or dot parts. dir is
    // declared before root, which lets root be initialised from dir.Path().
    BadInputTest() : root(std::filesystem::canonical(dir.Path()).string()) {
        std::filesystem::create_directory(At("dwg"));
        WriteFile(At("dwg/a.dwg"), "drawing");
        WriteFile(At("plot.scr"), kBase);
        WriteFile(At("head.txt"), kHeader);
        WriteFile(At("foot.txt"), kFooter);
    }
    // The fixture owns a lock descriptor and possibly a mount, so it is neither copied nor moved
    // and each is released exactly once.
    BadInputTest(const BadInputTest&) = delete;
    BadInputTest& operator=(const BadInputTest&) = delete;
    BadInputTest(BadInputTest&&) = delete;
    BadInputTest& operator=(BadInputTest&&) = delete;
    // Closing the descriptor drops the flock; MNT_DETACH unmounts the small file system lazily
    // even if something still uses it.
    ~BadInputTest() override {
        if (heldFd >= 0) {
            ::close(heldFd);
        }
        if (!mountPoint.empty()) {
            ::umount2(mountPoint.c_str(), MNT_DETACH);
        }
    }

    [[nodiscard]] std::string At(std::string_view relative) const {
        return root + "/" + std::string(relative);
    }

    // The copy of the base script for one entry of "dwg", and a whole script of such copies.
    [[nodiscard]] std::string Copy(std::string_view name, std::string_view title) const {
        // The four fields of kBase for one entry of "dwg": Copy("a.dwg", "a") gives
        // "a.dwg|a|{root}/dwg/a.dwg|dwg\n", with the folder field as it was passed on the command
        // line.
        return std::string(name) + "|" + std::string(title) + "|" + At("dwg/") + std::string(name) +
               "|dwg\n";
    }
    [[nodiscard]] std::string Script(
        const std::vector<std::pair<std::string, std::string>>& entries) const {
        // Header first, then one copy per entry in the order given, then the footer; an empty list
        // yields only header and footer.
        std::string script(kHeader);
        for (const auto& [name, title] : entries) {
            script += Copy(name, title);
        }
        return script + std::string(kFooter);
    }

    TempDir dir;  // under TMPDIR (default /tmp), like the user's own temporary files
    std::string root;
    // -1 means no lock is held; the destructor closes it otherwise.
    int heldFd = -1;         // a lock that another run holds on a file
    // Empty when nothing is mounted; the destructor unmounts it otherwise.
    std::string mountPoint;  // a small file system mounted for the row
    // A large tree outside the test folder, which the snapshots then pass over: a memory file
    // system where one can be had, so the row makes its million files quickly.
    std::unique_ptr<TempDir> elsewhere;
    // Expected paths of the million-file row are built from this, not from the "big" link in the
    // test folder.
    std::string elsewherePath;  // canonical
};

// Header and footer options come first, then the extra options, then the three operands:
// Args("dwg") gives --header head.txt --footer foot.txt dwg dwg all.scr.
std::vector<std::string> Args(std::string base = "plot.scr", std::string folder = "dwg",
                              std::string output = "all.scr",
                              const std::vector<std::string>& options = {}) {
    std::vector<std::string> arguments{"--header", "head.txt", "--footer", "foot.txt"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.insert(arguments.end(), {std::move(base), std::move(folder), std::move(output)});
    return arguments;
}

TEST_P(BadInputTest, EndsAsItMustAndHarmsNothingElse) {
    const Row& row = GetParam();
    // A non-empty string from arrange is the reason to skip, which suits rows that need root, a
    // tmpfs or a file system able to hold a large sparse file.
    if (row.arrange) {
        if (const std::string skip = row.arrange(*this); !skip.empty()) {
            GTEST_SKIP() << skip;
        }
    }
    // Both checks use geteuid, so a non-root test run keeps its own identity and the chmod below
    // is skipped.
    if (row.unprivileged && ::geteuid() == 0) {
        if (::access(kSetpriv, X_OK) != 0) {
            GTEST_SKIP() << "running as root, and " << kSetpriv
                         << " (util-linux) is missing to run the row as nobody";
        }
        // "nobody" must reach the test folder and write its output there; what the row takes
        // away stays taken away.
        ::chmod(root.c_str(), 0777);
        ::chmod(dir.Path().c_str(), 0777);
    }
    // The output is named relative to the test folder, through At.
    const std::string output = At(row.outputPath);
    // Taken after arrange, so what the row set up is part of what must survive.
    std::map<std::string, std::string> before = Snapshot(root);
    const std::string outputBefore = Describe(output);

    testing::Launch launch;
    // A run that never ends is killed, and fails the row with the status of the signal.
    launch.arguments = {"/usr/bin/timeout", "--signal=KILL", std::to_string(row.timeoutSeconds)};
    if (row.unprivileged && ::geteuid() == 0) {
        // Switches to uid and gid 65534, drops the supplementary groups and clears the inheritable
        // capabilities before the program starts.
        launch.arguments.insert(launch.arguments.end(), {kSetpriv, "--reuid=65534", "--regid=65534",
                                                         "--clear-groups", "--inh-caps=-all"});
    }
    launch.arguments.emplace_back(kProgram);
    launch.arguments.insert(launch.arguments.end(), row.arguments.begin(), row.arguments.end());
    launch.workingDirectory = root;
    // Runs from the test folder, so the relative operands in row.arguments resolve there.
    const testing::Finished finished = testing::RunProgram(launch);

    EXPECT_EQ(finished.exitStatus, row.exitStatus);
    // The expected standard error is built from the row's messages, with the relative-folder
    // warning decided by testing::WithRelativeFolderWarning from the arguments and status,
    // followed by the usage lines when the row asks for them.
    std::string err = Lines(testing::WithRelativeFolderWarning(
                          row.arguments, row.exitStatus, row.messages,
                          std::string_view(cli::warnings::kRelativeFolder))) +
                      std::string(row.usageLines ? kUsageLines : "");
    // "{root}" stands for the test folder in what the checks before the run name.
    for (std::size_t at = err.find("{root}"); at != std::string::npos;
         at = err.find("{root}", at)) {
        // The scan resumes after the inserted root, so a root path that itself contained "{root}"
        // would not be replaced again.
        err.replace(at, 6, root);
        at += root.size();
    }
    EXPECT_EQ(finished.err, err);
    // Every message goes to standard error; anything on standard output fails the row.
    EXPECT_EQ(finished.out, "");
    switch (row.output) {
        case Output::kWritten:
            // The whole file is compared byte for byte with what the row's expected function
            // builds.
            EXPECT_EQ(ReadFile(output), row.expected(*this));
            break;
        case Output::kUntouched:
            EXPECT_EQ(Describe(output), outputBefore);
            break;
        case Output::kMissing:
            EXPECT_EQ(Describe(output), "(missing)");
            break;
    }
    std::map<std::string, std::string> after = Snapshot(root);
    // The output path is left out of both snapshots when it is meant to change or vanish; for
    // kUntouched it stays in and must match too.
    if (row.output != Output::kUntouched) {
        before.erase(output);
        after.erase(output);
    }
    // Counts first, because the loop below only looks for paths of `before` in `after` and would
    // miss new files.
    EXPECT_EQ(after.size(), before.size()) << "files appeared or went";
    for (const auto& [path, description] : before) {
        const auto found = after.find(path);
        EXPECT_TRUE(found != after.end() && found->second == description) << path << " changed";
    }
}

// Arrangements.
std::string WriteBase(BadInputTest& run, std::string_view bytes) {
    // Replaces the base script written by the fixture.
    WriteFile(run.At("plot.scr"), bytes);
    return {};
}

std::string ExistingOutput(BadInputTest& run) {
    WriteFile(run.At("all.scr"), kFormer);
    return {};
}

std::string Entry(BadInputTest& run, const std::string& name) {
    // An empty file in "dwg"; `name` may hold any bytes, including line feeds.
    WriteFile(run.At("dwg/") + name, "");
    return {};
}

std::string Fifo(const std::string& path) {
    // Returns the skip reason that arrange expects: empty on success.
    return ::mkfifo(path.c_str(), 0644) == 0 ? "" : "mkfifo failed";
}

// An existing output that the run may replace whoever it runs as.
std::string WritableExistingOutput(BadInputTest& run) {
    // Rights 0666 keep the file's own rights from refusing the run when it runs as nobody, so the
    // row tests the folder failure alone.
    ExistingOutput(run);
    ::chmod(run.At("all.scr").c_str(), 0666);
    return {};
}

std::string Folder(BadInputTest& run, const std::string& name, mode_t mode) {
    // The drawing is written before chmod, since afterwards a closed folder could refuse the
    // write. With 0711 the folder can be entered but not listed; with 0744 it can be listed but
    // not entered.
    std::filesystem::create_directory(run.At(name));
    WriteFile(run.At(name + "/a.dwg"), "");
    ::chmod(run.At(name).c_str(), mode);
    return {};
}

std::string HundredThousandEntries(BadInputTest& run) {
    // Names are zero-padded to six digits: i = 42 gives "1000042", substr(1) "000042", and the
    // name "e000042". O_EXCL makes any clash fail instead of reusing a file.
    for (int i = 0; i < 100'000; ++i) {
        const std::string name = run.At("dwg/e") + std::to_string(1'000'000 + i).substr(1);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            return std::string("could not create the entries: ") + std::strerror(errno);
        }
        ::close(fd);
    }
    return {};
}

std::string HundredThousandScript(const BadInputTest& run) {
    // a.dwg comes first and the e-names follow in numeric order; with no extension each title
    // equals its name.
    std::vector<std::pair<std::string, std::string>> entries{{"a.dwg", "a"}};
    entries.reserve(100'001);
    for (int i = 0; i < 100'000; ++i) {
        const std::string name = "e" + std::to_string(1'000'000 + i).substr(1);
        entries.emplace_back(name, name);
    }
    return run.Script(entries);
}

// 3,000 names of over 200 bytes: a large folder of long drawing names.
std::string ThousandsOfLongNames(BadInputTest& run) {
    // Each name is 200 copies of one letter, a five-digit number and ".dwg", 209 bytes in all: i =
    // 0 gives 200 'a', "10000", ".dwg".
    for (int i = 0; i < 3'000; ++i) {
        std::string name = run.At("dwg/");
        name.append(200, static_cast<char>('a' + i % 26));
        name += std::to_string(10'000 + i);
        name += ".dwg";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            return std::string("could not create the entries: ") + std::strerror(errno);
        }
        ::close(fd);
    }
    return {};
}

// A '*' and 100,000 '[' without a ']', which no name can match: every retry of the '*' used to
// scan each '[' to the end of the pattern again.
std::string UnclosedBracketsPattern() {
    // 100,001 bytes in all: a '*' followed by 100,000 '['. The row expects no entry to match, so
    // its script is header and footer only.
    std::string pattern(100'001, '[');
    pattern[0] = '*';
    return pattern;
}

std::string LinksAndSpecialFiles(BadInputTest& run) {
    const std::string folder = run.At("dwg/");
    // l-link points at a file, l-dangling at nothing, l-loop at itself and l-up at the parent
    // folder.
    if (::symlink("a.dwg", (folder + "l-link").c_str()) != 0 ||
        ::symlink("nowhere", (folder + "l-dangling").c_str()) != 0 ||
        ::symlink("l-loop", (folder + "l-loop").c_str()) != 0 ||
        ::symlink("..", (folder + "l-up").c_str()) != 0) {
        return "symlink failed";
    }
    if (std::string failure = Fifo(folder + "p-fifo"); !failure.empty()) {
        return failure;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder + "s-socket";
    // The path and its terminating NUL must fit in sun_path.
    if (socketPath.size() >= sizeof address.sun_path) {
        return "the test folder's path is too long for a socket";
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool bound =
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own type
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound ? "" : "could not make a socket";
}

// The exclusive non-blocking flock is held by the test process for the whole run and released in
// the destructor.
std::string HeldByAnotherRun(BadInputTest& run) {
    ExistingOutput(run);
    run.heldFd = ::open(run.At("all.scr").c_str(), O_WRONLY | O_CLOEXEC);
    return run.heldFd >= 0 && ::flock(run.heldFd, LOCK_EX | LOCK_NB) == 0 ? "" : "flock failed";
}

// A 64 KiB file system under the output, in this process's own mount namespace so that no
// other process sees it; the namespace goes with the process.
std::string SmallFileSystem(BadInputTest& run) {
    // The namespace and the tmpfs need root; the child started later inherits this process's
    // namespace and so sees the mount.
    if (::geteuid() != 0) {
        return "mounting a small tmpfs needs root";
    }
    // Marking "/" recursively private stops the tmpfs mount from propagating back to the host's
    // namespace.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return std::string("no private mount namespace here: ") + std::strerror(errno);
    }
    const std::string small = run.At("small");
    std::filesystem::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
        return std::string("mounting a tmpfs is not permitted here: ") + std::strerror(errno);
    }
    run.mountPoint = small;
    // 300 copies of about 1 KiB: far more than 64 KiB.
    WriteFile(run.At("plot.scr"), std::string(kBase) + std::string(1000, 'x') + "\n");
    for (int i = 100; i < 400; ++i) {
        WriteFile(run.At("dwg/f") + std::to_string(i), "");
    }
    return {};
}

// The scripts of the rows that succeed.
std::string OneDrawing(const BadInputTest& run) {
    // The script a run makes from the fixture's single drawing.
    return run.Script({{"a.dwg", "a"}});
}

// The lambda owns its copy of the bytes and ignores the fixture.
std::function<std::string(const BadInputTest&)> Bytes(std::string bytes) {
    return [bytes = std::move(bytes)](const BadInputTest&) { return bytes; };
}

// The expected script holds a.dwg first and then the added entry.
std::function<std::string(const BadInputTest&)> WithEntry(std::string name, std::string title) {
    return [name = std::move(name), title = std::move(title)](const BadInputTest& run) {
        return run.Script({{"a.dwg", "a"}, {name, title}});
    };
}

// Under code page 932 the expected title keeps the whole name; walked byte by byte under "none" it
// is the name without its last four bytes.
constexpr const char* kShiftJis = "\x95\x5C\x95.dwg";  // two characters, then ".dwg", under 932

// Rows about the base script; each Row is given positionally, as described at Row.
INSTANTIATE_TEST_SUITE_P(
    BaseScript, BadInputTest,
    ::testing::Values(
        Row{"base script of binary bytes",
            [](BadInputTest& run) {
                // Bytes outside the placeholder, the CR LF included, are expected to reach the
                // output unchanged.
                return WriteBase(run, "\x01\xFF\xFE<TARGET_FNAMEEXT>\x80\x81\x9F\r\n");
            },
            Args(),
            0,
            {kSuccess},
            Output::kWritten,
            Bytes(std::string(kHeader) + "\x01\xFF\xFE" + "a.dwg\x80\x81\x9F\r\n" +
                  std::string(kFooter))},
        Row{"base script with NUL bytes ends at the first",
            [](BadInputTest& run) {
                // The s suffix keeps the bytes after the NUL in the std::string; only the line
                // before it is expected in the output.
                return WriteBase(run, "<TARGET_FNAMEEXT>\n\0ERASE <TARGET_FNAMEEXT>\n"s);
            },
            Args(),
            0,
            {kSuccess},
            Output::kWritten,
            Bytes(std::string(kHeader) + "a.dwg\n" + std::string(kFooter))},
        Row{"empty base script",
            [](BadInputTest& run) { return WriteBase(run, ""); },
            Args(),
            0,
            {kNoPlaceholder, kSuccess},
            Output::kWritten,
            Bytes(std::string(kHeader) + std::string(kFooter))},
        Row{"base script is a folder",
            nullptr,
            Args("dwg"),
            2,
            {Message(cli::usage::kBaseScriptIsFolder, "dwg")},
            Output::kMissing,
            nullptr,
            false,
            "all.scr",
            30,
            true},
        Row{"base script is a FIFO",
            [](BadInputTest& run) { return Fifo(run.At("fifo.scr")); },
            Args("fifo.scr"),
            1,
            {Refused(kBaseWarning, "fifo.scr", kNotAFile), kCancelled},
            Output::kMissing},
        Row{"base script is /dev/zero",
            nullptr,
            Args("/dev/zero"),
            1,
            {Refused(kBaseWarning, "/dev/zero", kNotAFile), kCancelled},
            Output::kMissing},
        Row{"base script is a 64 GiB sparse file",
            [](BadInputTest& run) -> std::string {
                // On a machine with at least 64 GiB of memory the program could hold the file, so
                // the expected refusal would not be certain.
                constexpr std::uint64_t k64GiB = std::uint64_t{64} << 30;
                if (platform::AvailableMemoryBytes() >= k64GiB) {
                    return "this machine has 64 GiB of memory or more: it could hold the file";
                }
                // truncate lengthens plot.scr to 64 GiB without writing data blocks; the row then
                // expects only the cancel message.
                return ::truncate(run.At("plot.scr").c_str(), static_cast<off_t>(k64GiB)) == 0
                           ? ""
                           : "this file system holds no 64 GiB sparse file";
            },
            Args(),
            1,
            {kCancelled},
            Output::kMissing},
        Row{"base script is a symbolic link loop",
            [](BadInputTest& run) {
                // A link to its own name: opening it fails with ELOOP.
                return ::symlink("loop.scr", run.At("loop.scr").c_str()) == 0 ? ""
                                                                              : "symlink failed";
            },
            Args("loop.scr"),
            1,
            {Refused(kBaseWarning, "loop.scr", Reason(ELOOP)), kCancelled},
            Output::kMissing},
        Row{"base script unreadable",
            [](BadInputTest& run) {
                ::chmod(run.At("plot.scr").c_str(), 0200);
                // 0200 leaves the owner write-only; the row runs as nobody so that root's rights
                // do not open it anyway.
                return std::string();
            },
            Args(),
            1,
            {Refused(kBaseWarning, "plot.scr", Reason(EACCES)), kCancelled},
            Output::kMissing,
            nullptr,
            true}),
    testing::ScenarioName());

// Header option given by hand rather than through Args, which would add head.txt; a header that
// never ends is a usage error, status 2.
INSTANTIATE_TEST_SUITE_P(HeaderFile, BadInputTest,
                         ::testing::Values(Row{
                             "header file is /dev/zero",
                             nullptr,
                             {"--header", "/dev/zero", "plot.scr", "dwg", "all.scr"},
                             2,
                             {HeaderTooLarge()},
                             Output::kMissing}),
                         testing::ScenarioName());

// Rows about the target folder operand and what it holds.
INSTANTIATE_TEST_SUITE_P(
    TargetFolder, BadInputTest,
    ::testing::Values(
        Row{"target folder text empty",
            nullptr,
            Args("plot.scr", ""),
            1,
            {Refused(kFolderWarning, "\"\"", Reason(ENOENT)), kCancelled},
            Output::kMissing},
        Row{"target folder missing",
            nullptr,
            Args("plot.scr", "nope"),
            1,
            {Refused(kFolderWarning, "nope", Reason(ENOENT)), kCancelled},
            Output::kMissing},
        Row{"target folder is a file",
            nullptr,
            Args("plot.scr", "plot.scr"),
            2,
            {Message(cli::usage::kTargetFolderNotFolder, "plot.scr")},
            Output::kMissing,
            nullptr,
            false,
            "all.scr",
            30,
            true},
        Row{"target folder unreadable",
            [](BadInputTest& run) { return Folder(run, "closed", 0711); },
            Args("plot.scr", "closed"),
            1,
            {Refused(kFolderWarning, "closed", Reason(EACCES)), kCancelled},
            Output::kMissing,
            nullptr,
            true},
        Row{"target folder unenterable",
            [](BadInputTest& run) { return Folder(run, "closed", 0744); },
            Args("plot.scr", "closed"),
            1,
            {Refused(kFolderWarning, "closed", Reason(EACCES)), kCancelled},
            Output::kMissing,
            nullptr,
            true},
        Row{"100000 entries",
            HundredThousandEntries,
            Args(),
            0,
            {kSuccess},
            Output::kWritten,
            HundredThousandScript},
        Row{"include pattern of 100000 unclosed brackets over 3000 long names",
            ThousandsOfLongNames,
            Args("plot.scr", "dwg", "all.scr", {"--include", UnclosedBracketsPattern()}),
            0,
            {kSuccess},
            Output::kWritten,
            [](const BadInputTest& run) { return run.Script({}); }},
        Row{"name of invalid UTF-8",
            [](BadInputTest& run) { return Entry(run, "\xFF\xC3(\xE3\x81.dwg"); },
            Args(),
            0,
            {kSuccess},
            Output::kWritten,
            WithEntry("\xFF\xC3(\xE3\x81.dwg", "\xFF\xC3(\xE3\x81")},
        Row{"target folder path with a line feed",
            [](BadInputTest& run) {
                // The folder name holds a line feed; the expected message shows it escaped as
                // backslash-n.
                std::filesystem::create_directory(run.At("dw\ng"));
                WriteFile(run.At("dw\ng/a.dwg"), "drawing");
                return std::string();
            },
            Args("plot.scr", "dw\ng"),
            1,
            {Refused(kControlWarning, "dw\\ng"), kCancelled},
            Output::kMissing},
        Row{"name with a line feed",
            [](BadInputTest& run) { return Entry(run, "x\nERASE ALL\n.dwg"); },
            Args(),
            1,
            {Refused(kControlWarning, "{root}/dwg/x\\nERASE ALL\\n.dwg"), kCancelled},
            Output::kMissing},
        Row{"name with a carriage return",
            [](BadInputTest& run) { return Entry(run, "x\r.dwg"); },
            Args(),
            1,
            {Refused(kControlWarning, "{root}/dwg/x\\r.dwg"), kCancelled},
            Output::kMissing},
        Row{"name with a tab",
            [](BadInputTest& run) { return Entry(run, "x\t.dwg"); },
            Args(),
            1,
            {Refused(kControlWarning, "{root}/dwg/x\\t.dwg"), kCancelled},
            Output::kMissing},
        Row{"name of 255 bytes",
            [](BadInputTest& run) { return Entry(run, std::string(251, 'n') + ".dwg"); },
            Args(),
            0,
            {Message(texts::Japanese(TextId::kCheckLongPath),
                     "{root}/dwg/" + std::string(251, 'n') + ".dwg"),
             kSuccess},
            Output::kWritten,
            WithEntry(std::string(251, 'n') + ".dwg", std::string(251, 'n'))},
        Row{"Shift-JIS name with 0x5C second bytes under code page 932",
            [](BadInputTest& run) { return Entry(run, kShiftJis); },
            Args("plot.scr", "dwg", "all.scr", {"--code-page", "932"}),
            0,
            {kSuccess},
            Output::kWritten,
            WithEntry(kShiftJis, kShiftJis)},
        Row{"Shift-JIS name with 0x5C second bytes walked byte by byte",
            [](BadInputTest& run) { return Entry(run, kShiftJis); },
            Args("plot.scr", "dwg", "all.scr", {"--code-page", "none"}),
            0,
            {kSuccess},
            Output::kWritten,
            WithEntry(kShiftJis, "\x95\x5C\x95")},
        Row{"symbolic links, a FIFO and a socket are listed, never opened",
            LinksAndSpecialFiles,
            Args(),
            0,
            {kSuccess},
            Output::kWritten,
            [](const BadInputTest& run) {
                // The entries are expected in name order, each with its full name as title since
                // none has an extension.
                return run.Script({{"a.dwg", "a"},
                                   {"l-dangling", "l-dangling"},
                                   {"l-link", "l-link"},
                                   {"l-loop", "l-loop"},
                                   {"l-up", "l-up"},
                                   {"p-fifo", "p-fifo"},
                                   {"s-socket", "s-socket"}});
            }}),
    testing::ScenarioName());

// The options for batch work: sub-folders, lists.
std::vector<std::string> RecursiveArgs(std::vector<std::string> options = {}) {
    // -r goes before any other option the row gives.
    options.insert(options.begin(), "-r");
    return Args("plot.scr", "dwg", "all.scr", options);
}

std::vector<std::string> ListArgs(std::string list = "list.txt") {
    // A list run takes no target folder operand: header, footer, the list, then base script and
    // output.
    return {"--header",    "head.txt",      "--footer", "foot.txt",
            "--from-list", std::move(list), "plot.scr", "all.scr"};
}

// A chain of `depth` folders "d" under dwg, with one drawing at its bottom.
std::string DeepTree(BadInputTest& run, int depth) {
    // 900 levels add 1,800 bytes of "/d" below "dwg"; mkdir failing at any level skips the row.
    std::string path = run.At("dwg");
    for (int level = 0; level < depth; ++level) {
        path += "/d";
        if (::mkdir(path.c_str(), 0755) != 0) {
            return std::string("could not make the tree: ") + std::strerror(errno);
        }
    }
    WriteFile(path + "/bottom.dwg", "");
    return {};
}

// What the checks before the run say of the drawing at the bottom of the tree.
std::string_view LongPathFinding(int depth) {
    // {root} is replaced with the test folder when the test builds the expected lines.
    std::string path = "{root}/dwg";
    for (int level = 0; level < depth; ++level) {
        path += "/d";
    }
    return Message(texts::Japanese(TextId::kCheckLongPath), path + "/bottom.dwg");
}

std::string DeepTreeScript(const BadInputTest& run, int depth) {
    std::string path = run.At("dwg");
    for (int level = 0; level < depth; ++level) {
        path += "/d";
    }
    std::string script(kHeader);
    script += run.Copy("a.dwg", "a");
    // The folder field stays "dwg", the folder given on the command line, while the path field
    // names the deep sub-folder.
    script += "bottom.dwg|bottom|" + path + "/bottom.dwg|dwg\n";
    return script + std::string(kFooter);
}

// 1,800 bytes of path below the test folder; the snapshot holds a descriptor for each level,
// and must stay below the usual limit of 1,024.
constexpr int kDeepTree = 900;
// 2,000 folders of 500 files each: the million files the row creates.
constexpr int kFolders = 2'000;
constexpr int kFilesPerFolder = 500;  // a million files in all

// FolderName(7): 10007 gives "10007", substr(1) "0007", so "f0007".
std::string FolderName(int folder) {
    return "f" + std::to_string(10'000 + folder).substr(1);
}

// FileName(7): 1007 gives "007", so "g007.dwg".
std::string FileName(int file) {
    return "g" + std::to_string(1'000 + file).substr(1) + ".dwg";
}

// A million empty files, a few hundred to a folder, in a tree that the folder "big" of the
// test folder links to.
std::string MillionFiles(BadInputTest& run) {
    try {
        // TempDir is expected to throw when it cannot be made under /dev/shm, and the default
        // temporary folder is used instead.
        run.elsewhere = std::make_unique<TempDir>("/dev/shm");
    } catch (const std::exception&) {
        run.elsewhere = std::make_unique<TempDir>();  // /dev/shm is full, or there is none
    }
    run.elsewherePath = std::filesystem::canonical(run.elsewhere->Path()).string();
    // "big" is a link in the test folder, so Snapshot records the link and never walks the million
    // files behind it.
    if (::symlink(run.elsewherePath.c_str(), run.At("big").c_str()) != 0) {
        return "symlink failed";
    }
    for (int folder = 0; folder < kFolders; ++folder) {
        const std::string directory = run.elsewherePath + "/" + FolderName(folder);
        if (::mkdir(directory.c_str(), 0755) != 0) {
            return std::string("could not make the folders: ") + std::strerror(errno);
        }
        // Files are made with openat relative to the folder's descriptor, so the long path is not
        // resolved again for each of the 500 files.
        const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (int file = 0; file < kFilesPerFolder && directoryFd >= 0; ++file) {
            const int fd = ::openat(directoryFd, FileName(file).c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) {
                ::close(directoryFd);
                return std::string("could not create the files: ") + std::strerror(errno);
            }
            ::close(fd);
        }
        if (directoryFd >= 0) {
            ::close(directoryFd);
        }
    }
    return {};
}

std::string MillionFilesScript(const BadInputTest& run) {
    std::string script(kHeader);
    // About 60 bytes per entry plus the folder path; reserving once avoids regrowing a string of
    // hundreds of megabytes.
    script.reserve(std::size_t{kFolders} * kFilesPerFolder * (run.elsewherePath.size() + 60));
    for (int folder = 0; folder < kFolders; ++folder) {
        const std::string directory = run.elsewherePath + "/" + FolderName(folder) + "/";
        for (int file = 0; file < kFilesPerFolder; ++file) {
            const std::string name = FileName(file);
            // The title is the first four bytes, e.g. "g007"; the folder field is "big" as given,
            // while the path runs through the canonical tree rather than through the link.
            script += name + "|" + name.substr(0, 4) + "|" + directory + name + "|big\n";
        }
    }
    return script + std::string(kFooter);
}

// sub/up leads back to dwg, self to dwg itself, sub/abs to dwg by absolute path, and root to "/";
// the expected script holds only a.dwg and sub/b.dwg.
std::string LinkLoops(BadInputTest& run) {
    std::filesystem::create_directory(run.At("dwg/sub"));
    WriteFile(run.At("dwg/sub/b.dwg"), "");
    if (::symlink("..", run.At("dwg/sub/up").c_str()) != 0 ||
        ::symlink(".", run.At("dwg/self").c_str()) != 0 ||
        ::symlink(run.At("dwg").c_str(), run.At("dwg/sub/abs").c_str()) != 0 ||
        ::symlink("/", run.At("dwg/root").c_str()) != 0) {
        return "symlink failed";
    }
    return {};
}

// Each copy of a list entry has the entry's own folder in place of <TARGET_FOLDER>.
std::string ListCopies(const BadInputTest& run, std::size_t count) {
    // For a list the folder field is the entry's absolute folder, {root}/dwg, not the relative
    // "dwg" of the folder runs.
    const std::string copy = "a.dwg|a|" + run.At("dwg/a.dwg") + "|" + run.At("dwg") + "\n";
    std::string script(kHeader);
    script.reserve(copy.size() * count + 16);
    for (std::size_t i = 0; i < count; ++i) {
        script += copy;
    }
    return script + std::string(kFooter);
}

constexpr std::size_t kMillion = 1'000'000;

// Lines alternate a plain relative path with LF and a quoted "./" path with CR LF, each naming
// dwg/a.dwg; 11 bytes per line is a rough reservation.
std::string MillionLineList(BadInputTest& run) {
    std::string list;
    list.reserve(kMillion * 11);
    for (std::size_t i = 0; i < kMillion; ++i) {
        list += i % 2 == 0 ? "dwg/a.dwg\n" : "\"./dwg/a.dwg\"\r\n";
    }
    WriteFile(run.At("list.txt"), list);
    return {};
}

// Rows of recursive walks and lists.
INSTANTIATE_TEST_SUITE_P(
    Batch, BadInputTest,
    ::testing::Values(
        Row{"tree 900 folders deep",
            [](BadInputTest& run) { return DeepTree(run, kDeepTree); },
            RecursiveArgs(),
            0,
            {LongPathFinding(kDeepTree), kSuccess},
            Output::kWritten,
            [](const BadInputTest& run) { return DeepTreeScript(run, kDeepTree); }},
        Row{"a million files over 2000 folders",
            MillionFiles,
            Args("plot.scr", "big", "all.scr", {"-r"}),
            0,
            {kSuccess},
            Output::kWritten,
            MillionFilesScript,
            false,
            "all.scr",
            300},
        Row{"links to folders make loops and ways out",
            LinkLoops,
            RecursiveArgs(),
            0,
            {kSuccess},
            Output::kWritten,
            [](const BadInputTest& run) {
                // The links are not expected to add entries; sub/b.dwg is listed with the folder
                // field "dwg".
                std::string script(kHeader);
                script += run.Copy("a.dwg", "a");
                script += "b.dwg|b|" + run.At("dwg/sub/b.dwg") + "|dwg\n";
                return script + std::string(kFooter);
            }},
        Row{"unreadable sub-folder",
            [](BadInputTest& run) { return Folder(run, "dwg/closed", 0311); },
            RecursiveArgs(),
            1,
            {Refused(kFolderWarning, "{root}/dwg/closed/", Reason(EACCES)), kCancelled},
            Output::kMissing,
            nullptr,
            true},
        Row{"sub-folder that cannot be entered",
            [](BadInputTest& run) { return Folder(run, "dwg/closed", 0644); },
            RecursiveArgs(),
            1,
            {Refused(kFolderWarning, "{root}/dwg/closed/", Reason(EACCES)), kCancelled},
            Output::kMissing,
            nullptr,
            true},
        // Into a script it replaces, the tree is checked as it is written to
        // the temporary file: the old script must come through all the same.
        Row{"unreadable sub-folder, replacing a script",
            [](BadInputTest& run) {
                // The two reasons are joined: both empty lets the row run, and any failure text
                // makes the result non-empty and skips it.
                return WritableExistingOutput(run) + Folder(run, "dwg/closed", 0311);
            },
            RecursiveArgs({"-y"}),
            1,
            {Refused(kFolderWarning, "{root}/dwg/closed/", Reason(EACCES)), kCancelled},
            Output::kUntouched,
            nullptr,
            true},
        Row{"sub-folder that cannot be entered, replacing a script",
            [](BadInputTest& run) {
                return WritableExistingOutput(run) + Folder(run, "dwg/closed", 0644);
            },
            RecursiveArgs({"-y"}),
            1,
            {Refused(kFolderWarning, "{root}/dwg/closed/", Reason(EACCES)), kCancelled},
            Output::kUntouched,
            nullptr,
            true},
        Row{"a million-line list",
            MillionLineList,
            ListArgs(),
            0,
            {kSuccess},
            Output::kWritten,
            [](const BadInputTest& run) { return ListCopies(run, kMillion); },
            false,
            "all.scr",
            300},
        Row{"list with a NUL byte",
            [](BadInputTest& run) {
                WriteFile(run.At("list.txt"), "dwg/a.dwg\r\n\r\ndwg/a\0.dwg\r\n"s);
                return std::string();
            },
            ListArgs(),
            2,
            {Message(cli::usage::kListNotAPath, "list.txt:3: dwg/a\\x00.dwg")},
            Output::kMissing},
        Row{"list line naming a file in an unreadable folder",
            [](BadInputTest& run) {
                // 0600 leaves "closed" readable but not enterable, so closed/a.dwg cannot be
                // reached and the list is refused with a usage error.
                Folder(run, "closed", 0600);
                WriteFile(run.At("list.txt"), "dwg/a.dwg\nclosed/a.dwg\n");
                return std::string();
            },
            ListArgs(),
            2,
            {Message(cli::usage::kListMissing, "list.txt:2: closed/a.dwg")},
            Output::kMissing,
            nullptr,
            true}),
    testing::ScenarioName());

// Rows about the output operand.
INSTANTIATE_TEST_SUITE_P(
    OutputPath, BadInputTest,
    ::testing::Values(Row{"output is a new file",
                          nullptr,
                          Args(),
                          0,
                          {kSuccess},
                          Output::kWritten,
                          OneDrawing},
                      Row{"existing output overwritten with -y",
                          ExistingOutput,
                          Args("plot.scr", "dwg", "all.scr", {"-y"}),
                          0,
                          {kSuccess},
                          Output::kWritten,
                          OneDrawing},
                      Row{"existing output kept without -y and without a terminal",
                          ExistingOutput,
                          Args(),
                          1,
                          {Message(cli::usage::kOutputExists, "all.scr"), kCancelled},
                          Output::kUntouched},
                      Row{"output read-only",
                          [](BadInputTest& run) {
                              // Read-only output, run as nobody so the denial comes from the
                              // file's rights.
                              ExistingOutput(run);
                              ::chmod(run.At("all.scr").c_str(), 0444);
                              return std::string();
                          },
                          Args("plot.scr", "dwg", "all.scr", {"-y"}),
                          1,
                          {Refused(kOutputWarning, "all.scr", Reason(EACCES)), kCancelled},
                          Output::kUntouched,
                          nullptr,
                          true},
                      Row{"output that nobody may write, with whatever rights the run has",
                          [](BadInputTest& run) {
                              // The same file, but the row is not marked unprivileged: it expects
                              // EACCES even when the run is root, who could write the file.
                              ExistingOutput(run);
                              ::chmod(run.At("all.scr").c_str(), 0444);
                              return std::string();
                          },
                          Args("plot.scr", "dwg", "all.scr", {"-y"}),
                          1,
                          {Refused(kOutputWarning, "all.scr", Reason(EACCES)), kCancelled},
                          Output::kUntouched},
                      Row{"output is a folder",
                          [](BadInputTest& run) { return Folder(run, "all.scr", 0755); },
                          Args("plot.scr", "dwg", "all.scr", {"-y"}),
                          2,
                          {Message(cli::usage::kOutputIsFolder, "all.scr")},
                          Output::kUntouched,
                          nullptr,
                          false,
                          "all.scr",
                          30,
                          true},
                      Row{"output is a FIFO with no reader",
                          [](BadInputTest& run) { return Fifo(run.At("all.scr")); },
                          Args("plot.scr", "dwg", "all.scr", {"-y"}),
                          1,
                          {Refused(kOutputWarning, "all.scr", Reason(ENXIO)), kCancelled},
                          Output::kUntouched},
                      Row{"output is /dev/full",
                          nullptr,
                          Args("plot.scr", "dwg", "/dev/full", {"-y"}),
                          1,
                          {CancelledAt("/dev/full", ENOSPC)},
                          Output::kUntouched,
                          nullptr,
                          false,
                          "/dev/full"},
                      Row{"output is /dev/null",
                          nullptr,
                          Args("plot.scr", "dwg", "/dev/null", {"-y"}),
                          0,
                          {kSuccess},
                          Output::kUntouched,
                          nullptr,
                          false,
                          "/dev/null"},
                      Row{"output inside the target folder is an entry of its own",
                          nullptr,
                          Args("plot.scr", "dwg", "dwg/all.scr"),
                          0,
                          {Message(texts::Japanese(TextId::kCheckOutputIsEntry),
                                   "{root}/dwg/all.scr"),
                           kSuccess},
                          Output::kWritten,
                          WithEntry("all.scr", "all"),
                          false,
                          "dwg/all.scr"},
                      Row{"output is the base script",
                          nullptr,
                          Args("plot.scr", "dwg", "plot.scr", {"-y"}),
                          1,
                          {Refused(kBaseWarning, "plot.scr", kSameFile), kCancelled},
                          Output::kUntouched,
                          nullptr,
                          false,
                          "plot.scr"},
                      Row{"output is a hard link to the base script",
                          [](BadInputTest& run) {
                              // A second name for the base script's own file, expected to be
                              // refused as the same file.
                              return ::link(run.At("plot.scr").c_str(),
                                            run.At("all.scr").c_str()) == 0
                                         ? ""
                                         : "link failed";
                          },
                          Args("plot.scr", "dwg", "all.scr", {"-y"}),
                          1,
                          {Refused(kBaseWarning, "plot.scr", kSameFile), kCancelled},
                          Output::kUntouched},
                      Row{"existing output kept when the base script is missing",
                          ExistingOutput,
                          Args("none.scr", "dwg", "all.scr", {"-y"}),
                          1,
                          {Refused(kBaseWarning, "none.scr", Reason(ENOENT)), kCancelled},
                          Output::kUntouched},
                      Row{"existing output kept when the base script is a folder",
                          ExistingOutput,
                          Args("dwg", "dwg", "all.scr", {"-y"}),
                          2,
                          {Message(cli::usage::kBaseScriptIsFolder, "dwg")},
                          Output::kUntouched,
                          nullptr,
                          false,
                          "all.scr",
                          30,
                          true},
                      Row{"existing output kept when a name holds a line feed",
                          [](BadInputTest& run) {
                              // The old output is written first and then the bad entry, so the run
                              // must stop without touching the old file.
                              ExistingOutput(run);
                              return Entry(run, "x\nERASE ALL\n.dwg");
                          },
                          Args("plot.scr", "dwg", "all.scr", {"-y"}),
                          1,
                          {Refused(kControlWarning, "{root}/dwg/x\\nERASE ALL\\n.dwg"), kCancelled},
                          Output::kUntouched},
                      Row{"existing output kept when its file system fills up",
                          [](BadInputTest& run) {
                              // The old content is written only when the tmpfs was mounted;
                              // otherwise the failure text skips the row.
                              std::string failure = SmallFileSystem(run);
                              if (failure.empty()) {
                                  WriteFile(run.At("small/all.scr"), kFormer);
                              }
                              return failure;
                          },
                          Args("plot.scr", "dwg", "small/all.scr", {"-y"}),
                          1,
                          {CancelledAt("small/all.scr", ENOSPC)},
                          Output::kUntouched,
                          nullptr,
                          false,
                          "small/all.scr"},
                      Row{"output held by another run",
                          HeldByAnotherRun,
                          Args("plot.scr", "dwg", "all.scr", {"-y"}),
                          1,
                          {Refused(kOutputWarning, "all.scr", kHeld), kCancelled},
                          Output::kUntouched},
                      Row{"output in a missing folder",
                          nullptr,
                          Args("plot.scr", "dwg", "missing/all.scr"),
                          1,
                          {Refused(kOutputWarning, "missing/all.scr", Reason(ENOENT)), kCancelled},
                          Output::kMissing,
                          nullptr,
                          false,
                          "missing/all.scr"},
                      Row{"output on a file system that fills up",
                          SmallFileSystem,
                          Args("plot.scr", "dwg", "small/all.scr"),
                          1,
                          {CancelledAt("small/all.scr", ENOSPC)},
                          Output::kMissing,
                          nullptr,
                          false,
                          "small/all.scr"}),
    testing::ScenarioName());

}  // namespace
}  // namespace quillet
