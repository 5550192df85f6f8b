#include "platform/qt/help.h"

#include <sys/stat.h>

#include <QDesktopServices>
#include <QFile>
#include <QString>

#include "platform/dialog/module_resources.h"

namespace quillet {
namespace {

bool IsRegularFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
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

bool DesktopHelpViewer::ShowHelp(const std::string& helpFilePath, unsigned context) {
    for (const std::string& candidate : HelpPageCandidates(helpFilePath)) {
        if (IsRegularFile(candidate)) {
            return QDesktopServices::openUrl(HelpUrl(candidate, context));
        }
    }
    return false;
}

}  // namespace quillet
