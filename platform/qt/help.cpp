#include "platform/qt/help.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "platform/dialog/module_resources.h"
#include "platform/posix/unique_fd.h"

namespace quillet {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kPollStep{50};

// The shell that starts the opener leaves it to a background job and ends at once: the job
// writes the opener's exit status to the pipe when the opener ends. So an opener that outlives
// the wait, or Quillet, is neither killed nor left unreaped, and a late status meets a closed
// pipe. The opener's own output goes to standard error, where xdg-open says why it failed.
constexpr std::string_view kReporter = R"(("$1" "$2" </dev/null >&2; echo $?) &)";

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Starts `opener url` under the reporting shell; the pipe's read end, or none when no shell
// could be started.
platform::UniqueFd StartReporter(std::string opener, std::string url) {
    std::array<int, 2> ends{-1, -1};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) {
        return platform::UniqueFd();
    }
    platform::UniqueFd readEnd(ends[0]);
    const platform::UniqueFd writeEnd(ends[1]);
    posix_spawn_file_actions_t actions{};
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return platform::UniqueFd();
    }
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDOUT_FILENO);
    std::string shell = "sh";
    std::string option = "-c";
    std::string script(kReporter);
    std::string name = "quillet-help";
    std::array<char*, 7> arguments{shell.data(),  option.data(), script.data(), name.data(),
                                   opener.data(), url.data(),    nullptr};
    pid_t shellId = 0;
    const int failed =
        posix_spawn(&shellId, "/bin/sh", &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return platform::UniqueFd();
    }
    // The shell ends as soon as its job is started. Whether it got that far shows on the pipe:
    // a job that never ran closes it without a status.
    int status = 0;
    while (::waitpid(shellId, &status, 0) < 0 && errno == EINTR) {
    }
    return readEnd;
}

// What the pipe carries until it is closed, or nothing when `patience` runs out first. The
// window is repainted meanwhile but takes no input.
std::optional<std::string> ReadUntilClosed(int fd, std::chrono::milliseconds patience) {
    const Clock::time_point deadline = Clock::now() + patience;
    std::string text;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(std::min(left, kPollStep).count()));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;
        }
        std::array<char, 64> buffer{};
        const ssize_t got = ready > 0 ? ::read(fd, buffer.data(), buffer.size()) : -1;
        if (got > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text;
        }
    }
}

}  // namespace

QUrl HelpUrl(const std::string& helpFilePath, unsigned context) {
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(
        QByteArray(helpFilePath.data(), static_cast<qsizetype>(helpFilePath.size()))));
    url.setFragment(QString::fromStdString(HelpAnchor(context)));
    return url;
}

std::vector<std::string> HelpPageCandidates(const std::string& helpFilePath) {
    std::vector<std::string> candidates{helpFilePath};
    // A '/' byte is never part of a double-byte character, so the folders are cut at the last
    // ones without walking the characters. The program's path comes from /proc/self/exe and
    // holds no "." or ".." steps, so its folder's parent is the prefix.
    const std::size_t nameStart = helpFilePath.rfind('/');
    if (nameStart == std::string::npos || nameStart == 0) {
        return candidates;
    }
    const std::size_t folderStart = helpFilePath.rfind('/', nameStart - 1);
    if (folderStart == std::string::npos) {
        return candidates;
    }
    candidates.push_back(helpFilePath.substr(0, folderStart) + "/share/quillet" +
                         helpFilePath.substr(nameStart));
    return candidates;
}

bool OpenWithDesktop(const QUrl& url, std::chrono::milliseconds patience) {
    // QDesktopServices hands the page to xdg-open too, but answers only whether xdg-open
    // started: on a desktop without a browser it fails afterwards, and nothing would be shown.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        return QDesktopServices::openUrl(url);
    }
    const platform::UniqueFd status =
        StartReporter(QFile::encodeName(opener).toStdString(), url.toEncoded().toStdString());
    if (!status) {
        return false;
    }
    const std::optional<std::string> reported = ReadUntilClosed(status.Get(), patience);
    return !reported.has_value() || *reported == "0\n";
}

bool DesktopHelpViewer::ShowHelp(const std::string& helpFilePath, unsigned context) {
    for (const std::string& candidate : HelpPageCandidates(helpFilePath)) {
        if (IsRegularFile(candidate)) {
            return OpenWithDesktop(HelpUrl(candidate, context), m_patience);
        }
    }
    return false;
}

}  // namespace quillet
