// Paths chosen through the real pickers reach the run as the file system's own bytes, whatever
// the locale's character set. The suite runs twice: under C.UTF-8, and under a Shift-JIS locale
// when QUILLET_TEST_LOCALE=ja_JP.SJIS (compiled into a private folder before Qt starts).
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/default_texts.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/module.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/win_app.h"
#include "res/resource.h"
#include "support/dialog_fakes.h"
#include "support/messages.h"
#include "support/modal.h"
#include "support/shift_jis_locale.h"
#include "support/temp_dir.h"
#include "ui/generator_dlg.h"

using quillet::FileDialogRequest;
using quillet::testing::ReadFile;
using quillet::testing::TempDir;
using quillet::testing::WriteFile;

namespace {

QString FileName(const std::string& bytes) {
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The real pickers, answered the way a person would: the next path is chosen in the dialog
// itself and the dialog is accepted. The save dialog is answered without a window.
class DrivenPickers final : public quillet::FilePickerService {
public:
    std::optional<std::string> Pick(const FileDialogRequest& request) override {
        if (request.kind == FileDialogRequest::Kind::Save) {
            return output;
        }
        const std::filesystem::path chosen = choices.front();
        choices.erase(choices.begin());
        const quillet::testing::WhenShown watcher(
            quillet::testing::ModalWithFocus, [chosen](QWidget& shown) {
                QWidget* modal = &shown;
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                if (dialog == nullptr) {
                    modal->close();
                    return;
                }
                // A folder is chosen by going into it, a file by selecting it in its folder.
                if (dialog->fileMode() == QFileDialog::Directory) {
                    dialog->setDirectory(FileName(chosen.string()));
                } else {
                    dialog->setDirectory(FileName(chosen.parent_path().string()));
                    dialog->selectFile(FileName(chosen.filename().string()));
                }
                static_cast<QDialog*>(dialog)->accept();  // as the "Choose" button does
                // A dialog that did not take the name stays open: closed, the field shows the
                // fault.
                if (dialog->isVisible()) {
                    dialog->reject();
                }
            });
        return quillet::QtFilePickerService().Pick(request);
    }

    std::vector<std::string> choices;
    std::string output;
};

}  // namespace

class PickedPathTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pickedPathsReachTheRunAsTheirOwnBytes_data();
    void pickedPathsReachTheRunAsTheirOwnBytes();
};

void PickedPathTest::initTestCase() {
    quillet::SetModuleResources(&quillet::res::Resources());
    // The suite proves nothing under another character set than the one it was started for.
    const char* wanted = std::getenv("QUILLET_TEST_LOCALE");
    const bool shiftJis = wanted != nullptr && std::string(wanted) == "ja_JP.SJIS";
    QCOMPARE(QString::fromStdString(quillet::LocaleTextCodec().Name()),
             shiftJis ? QStringLiteral("SHIFT_JIS") : QStringLiteral("UTF-8"));
}

void PickedPathTest::pickedPathsReachTheRunAsTheirOwnBytes_data() {
    QTest::addColumn<QByteArray>("folderName");
    QTest::addColumn<QByteArray>("baseName");
    QTest::addColumn<QString>("shownFolder");  // the folder field's last part

    // "あ" is E3 81 82 in UTF-8; read as Shift-JIS, E3 81 is another character and 82 begins
    // one that never ends.
    QTest::newRow("Japanese names")
        << QByteArray("\xe3\x81\x82") << QByteArray("図面.scr") << QStringLiteral("あ");
    QTest::newRow("half-width katakana")
        << QByteArray("ｽｸﾘﾌﾟﾄ") << QByteArray("plot.scr") << QStringLiteral("ｽｸﾘﾌﾟﾄ");
    // No Shift-JIS character stands for "é" or the emoji: the locale's codec would turn them
    // into '?'.
    QTest::newRow("names outside Shift-JIS")
        << QByteArray("caf\xc3\xa9 \xf0\x9f\x93\x90") << QByteArray("\xc3\xa9.scr")
        << QStringLiteral("café 📐");
    QTest::newRow("plain names") << QByteArray("dwg") << QByteArray("plot.scr")
                                 << QStringLiteral("dwg");
}

void PickedPathTest::pickedPathsReachTheRunAsTheirOwnBytes() {
    QFETCH(QByteArray, folderName);
    QFETCH(QByteArray, baseName);
    QFETCH(QString, shownFolder);

    const TempDir dir;
    const std::string root = std::filesystem::canonical(dir.Path()).string();
    const std::string folder = root + "/" + folderName.toStdString();
    const std::string base = root + "/" + baseName.toStdString();
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/a.dwg", "drawing");
    WriteFile(base, "<TARGET_FOLDER>|<TARGET_FILEPATH>\r\n");

    quillet::CWinApp app;
    app.m_memoryLimit = [] { return std::uint64_t{1} << 30U; };
    auto pickers = std::make_unique<DrivenPickers>();
    pickers->choices = {base, folder};
    pickers->output = root + "/out.scr";
    app.SetFilePickers(std::move(pickers));
    auto boxes = std::make_unique<quillet::testing::FakeMessageBoxes>();
    const auto* shown = boxes.get();
    app.SetMessageBoxPresenter(std::move(boxes));

    quillet::CGeneratorDlg dialog;
    app.m_pMainWnd = &dialog;
    QVERIFY(dialog.Create());
    dialog.Window().show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog.Window()));
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(quillet::IDC_BROWSE_BASE_SCRIPT))->click();
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(quillet::IDC_BROWSE_TARGET_FOLDER))->click();

    // The fields show the names as the pickers did.
    const auto* folderField =
        qobject_cast<QLineEdit*>(dialog.GetDlgItem(quillet::IDC_TARGET_FOLDER));
    const auto* baseField = qobject_cast<QLineEdit*>(dialog.GetDlgItem(quillet::IDC_BASE_SCRIPT));
    QCOMPARE(folderField->text(), QString::fromUtf8(root) + QLatin1Char('/') + shownFolder);
    QCOMPARE(baseField->text(), QString::fromUtf8(base));

    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(quillet::IDOK))->click();
    QCOMPARE(shown->shown.size(), std::size_t{1});
    QCOMPARE(shown->shown.front().text, std::string(quillet::messages::kGenerated));
    QCOMPARE(ReadFile(root + "/out.scr"), std::string(quillet::kDefaultHeader) + folder + "|" +
                                              folder + "/a.dwg\r\n" +
                                              std::string(quillet::kDefaultFooter));
}

int main(int argc, char** argv) {
    // The locale is chosen before anything reads it: the dialogs read it once.
    const TempDir locales;
    const char* wanted = std::getenv("QUILLET_TEST_LOCALE");
    if (wanted != nullptr && std::string(wanted) == "ja_JP.SJIS") {
        if (const std::string why = quillet::testing::CompileShiftJisLocale(locales);
            !why.empty()) {
            std::fprintf(stderr, "%s\n", why.c_str());
            return 1;
        }
        ::setenv("LOCPATH", locales.Path().c_str(), 1);
        ::setenv("LC_ALL", wanted, 1);
    }
    QApplication application(argc, argv);
    PickedPathTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "picked_path_test.moc"
