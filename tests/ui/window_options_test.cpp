// The window's options, preview and drops, driven as a person would: Options and Preview from
// the system menu, patterns typed into the real dialog, files dropped as a file manager drops
// them. What the window writes and shows is held against quillet-cli with the same options.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QUrl>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/qt/dialog_window.h"
#include "platform/qt/module.h"
#include "platform/qt/win_app.h"
#include "res/resource.h"
#include "support/dialog_fakes.h"
#include "support/generator_window.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "ui/generator_dlg.h"
#include "ui/options_dlg.h"
#include "ui/preview_dlg.h"

using quillet::CGeneratorDlg;
using quillet::testing::Fakes;
using quillet::testing::ReadFile;
using quillet::testing::TempDir;
using quillet::testing::WhenShown;
using quillet::testing::WriteFile;

namespace {

// Serves as the test given to WhenShown: it yields the active modal widget only when the dialog
// object that CDialogBase::FromHandle finds for it is a Dialog. Any other modal window, or none,
// gives nullptr.
template <typename Dialog>
QWidget* ActiveDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    // dynamic_cast gives nullptr both when FromHandle finds nothing and when it finds another
    // dialog class, so a preview never matches the options test.
    return dynamic_cast<Dialog*>(quillet::CDialogBase::FromHandle(modal)) != nullptr ? modal
                                                                                     : nullptr;
}

// Passed as the last argument of every WhenShown below; the widget must really be a QDialog, since
// the cast is unchecked.
void CancelBox(QWidget& box) {
    static_cast<QDialog&>(box).reject();
}

// Controls are found by object name: an id of 7 looks up the child named "control7". The result is
// nullptr when no such child exists.
template <typename Control>
Control* ControlOf(QWidget& window, int id) {
    return window.findChild<Control*>(QStringLiteral("control%1").arg(id));
}

// Waits until the window is the active one and holds the keyboard focus.
void Activate(QWidget& window) {
    // The QTRY_ macros retry until the condition holds or time out and fail the test. The focus
    // check matters because several handlers send keys to QApplication::focusWidget(), which must
    // lie inside this window.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QTRY_VERIFY(window.isAncestorOf(QApplication::focusWidget()));
}

// A folder of drawings with what lies beside them: backups, a text, sub-folders.
struct Drawings {
    // create_directories makes dwg, dwg/sub and dwg/sub/deep in one call. Each file then holds its
    // own name as text. The base script holds two placeholders, so every entry yields a line.
    explicit Drawings(const TempDir& dir) : folder(dir / "dwg"), base(dir / "plot.scr") {
        std::filesystem::create_directories(folder + "/sub/deep");
        for (const char* name : {"a.dwg", "old.bak", "readme.txt", "sub/c.DWG", "sub/x.bak",
                                 "sub/deep/d.dwg", "sub/deep/e.dxf"}) {
            WriteFile(folder + "/" + name, name);
        }
        WriteFile(base, "OPEN \"<TARGET_FILEPATH>\" ; <TARGET_FNAMETITLE>\r\n");
    }
    // Declared before base, matching the initializer order.
    std::string folder;
    std::string base;
};

// Runs quillet-cli from the path QUILLET_CLI_PATH holds and keeps only its standard output.
QByteArray RunCli(const QStringList& arguments) {
    QProcess cli;
    cli.start(QStringLiteral(QUILLET_CLI_PATH), arguments);
    // After 30 s without an exit, a fixed non-empty text is returned, so a comparison against it
    // fails instead of matching an empty result.
    if (!cli.waitForFinished(30000)) {
        return "(quillet-cli did not finish)";
    }
    return cli.readAllStandardOutput();
}

// fromStdString reads the bytes as UTF-8.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// m_dialog, m_dir, m_fakes and the window's opening and closing come from GeneratorWindow.
class WindowOptionsTest : public QObject, protected quillet::testing::GeneratorWindow {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void optionsFromTheSystemMenuShapeTheRunAsTheyShapeTheCli();
    void cancelAndEscapeLeaveTheOptions();
    void aBadPatternKeepsTheDialogOpen();
    void optionsHelpKeyGivesItsContext();
    void previewListsWhatTheCliDryRunLists();
    void previewSaysWhatTheRunWouldStopOn();
    void previewShowsTheChecksFindings();
    void aDropSetsTheField_data();
    void aDropSetsTheField();
    void aDropOfSeveralItemsSaysWhatOneCanSet();

private:
    // Opens Options from the system menu, types the patterns, sets the box and presses OK.
    void SetOptions(const QString& includes, const QString& excludes, bool subFolders);
    // Opens Preview from the system menu and returns its summary, list and checks.
    QStringList Preview();
    void Drop(QWidget* target, const QList<QUrl>& urls);
};

void WindowOptionsTest::initTestCase() {
    PrepareSuite();
}

// Runs before each test function, so each one starts from the window OpenWindow gives; cleanup
// closes it again after each one.
void WindowOptionsTest::init() {
    QVERIFY(OpenWindow());
}

void WindowOptionsTest::cleanup() {
    CloseWindow();
}

// The watcher is set up before the system command that opens the dialog. Seen() of 1 then confirms
// that the handler ran exactly once.
void WindowOptionsTest::SetOptions(const QString& includes, const QString& excludes,
                                   bool subFolders) {
    const WhenShown options(
        ActiveDialog<quillet::COptionsDlg>,
        [&](QWidget& shown) {
            Activate(shown);
            // Each field is emptied by select-all and Delete before typing, so the typed text
            // replaces what the dialog showed rather than adding to it.
            for (const auto& [id, text] : {std::pair{quillet::IDC_INCLUDE, includes},
                                           std::pair{quillet::IDC_EXCLUDE, excludes}}) {
                auto* edit = ControlOf<QLineEdit>(shown, id);
                edit->setFocus();
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, text);
            }
            auto* box = ControlOf<QCheckBox>(shown, quillet::IDC_SUB_FOLDERS);
            // Space toggles the box, so it is pressed only when the box differs from the wanted
            // state.
            if (box->isChecked() != subFolders) {
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
            }
            ControlOf<QAbstractButton>(shown, quillet::IDOK)->click();
        },
        CancelBox);
    m_dialog->OnSysCommand(quillet::IDM_OPTIONS, 0);
    QCOMPARE(options.Seen(), 1);
}

// The three texts are read in the order summary, list, checks, and Escape then closes the dialog.
// If the dialog never showed, the list stays empty; callers check for a size of 3.
QStringList WindowOptionsTest::Preview() {
    QStringList shown;
    const WhenShown preview(
        ActiveDialog<quillet::CPreviewDlg>,
        [&](QWidget& window) {
            Activate(window);
            shown << ControlOf<QLabel>(window, quillet::IDC_PREVIEW_SUMMARY)->text()
                  << ControlOf<QPlainTextEdit>(window, quillet::IDC_PREVIEW_LIST)->toPlainText()
                  << ControlOf<QPlainTextEdit>(window, quillet::IDC_PREVIEW_CHECKS)->toPlainText();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        },
        CancelBox);
    m_dialog->OnSysCommand(quillet::IDM_PREVIEW, 0);
    return shown;
}

// A widget receives a drop only after it has accepted the drag enter, so both events are sent, at
// the target's centre, and both must be accepted.
void WindowOptionsTest::Drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    const QPointF point(target->width() / 2.0, target->height() / 2.0);
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
}

// The fake pickers answer in call order, first the base script and then the folder.
void WindowOptionsTest::optionsFromTheSystemMenuShapeTheRunAsTheyShapeTheCli() {
    const Drawings drawings(*m_dir);
    m_fakes->pickers->answers = {drawings.base, drawings.folder};
    m_dialog->OnCommand(quillet::IDC_BROWSE_BASE_SCRIPT);
    m_dialog->OnCommand(quillet::IDC_BROWSE_TARGET_FOLDER);
    struct Case {
        QString includes;
        QString excludes;
        bool subFolders;
        QString caption;
        QStringList cliOptions;
    };
    // The caption gathers the options: "*.bak; *.txt" typed with a space shows as "*.bak;*.txt",
    // and each pattern becomes its own --include or --exclude for the CLI.
    for (const Case& sample : {
             Case{"*.dwg;*.dxf",
                  "d*",
                  true,
                  "Quillet - *.dwg;*.dxf; 除外 d*; ｻﾌﾞﾌｫﾙﾀﾞ",
                  {"--include", "*.dwg", "--include", "*.dxf", "--exclude", "d*", "--recursive"}},
             Case{"",
                  "*.bak; *.txt",
                  false,
                  "Quillet - 除外 *.bak;*.txt",
                  {"--exclude", "*.bak", "--exclude", "*.txt"}},
             // Emptied again: the window's own run, byte for byte.
             Case{"", "", false, "Quillet", {}},
         }) {
        SetOptions(sample.includes, sample.excludes, sample.subFolders);
        QCOMPARE(m_dialog->Window().windowTitle(), sample.caption);

        // The old output is removed first so that a file from the previous case cannot pass. The
        // save picker's only answer is this path.
        const std::string output = m_dir->Path() + "/window.scr";
        std::filesystem::remove(output);
        m_fakes->pickers->answers = {output};
        // Cleared so that exactly one message, the success line, is counted for this run.
        m_fakes->boxes->shown.clear();
        m_dialog->OnCommand(quillet::IDOK);
        QCOMPARE(m_fakes->boxes->shown.size(), std::size_t{1});
        QCOMPARE(Q(m_fakes->boxes->shown[0].text), QStringLiteral("ｽｸﾘﾌﾟﾄの生成に成功しました"));

        // The CLI is given "-" as its output, so its script arrives on standard output for a
        // byte-for-byte comparison.
        const QByteArray expected =
            RunCli(sample.cliOptions + QStringList{Q(drawings.base), Q(drawings.folder), "-"});
        // Rules out the case where the CLI printed nothing and the window's script is empty too.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(QByteArray::fromStdString(ReadFile(output)), expected);
    }
}

void WindowOptionsTest::cancelAndEscapeLeaveTheOptions() {
    // Starts from known options, so the dialog must show *.dwg and a checked box each time it
    // opens.
    SetOptions("*.dwg", "", true);
    const QString caption = m_dialog->Window().windowTitle();
    // Runs once leaving by Escape and once by the Cancel button; either way the typed "x;y" and
    // the cleared box must not reach the caption or m_options.
    for (const bool escape : {true, false}) {
        const WhenShown options(
            ActiveDialog<quillet::COptionsDlg>,
            [&](QWidget& shown) {
                Activate(shown);
                QCOMPARE(ControlOf<QLineEdit>(shown, quillet::IDC_INCLUDE)->text(),
                         QStringLiteral("*.dwg"));
                QVERIFY(ControlOf<QCheckBox>(shown, quillet::IDC_SUB_FOLDERS)->isChecked());
                // Typed into whichever field has the focus when the dialog opens.
                QTest::keyClicks(QApplication::focusWidget(), "x;y");
                ControlOf<QCheckBox>(shown, quillet::IDC_SUB_FOLDERS)->setChecked(false);
                if (escape) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                } else {
                    ControlOf<QAbstractButton>(shown, quillet::IDCANCEL)->click();
                }
            },
            CancelBox);
        m_dialog->OnSysCommand(quillet::IDM_OPTIONS, 0);
        QCOMPARE(options.Seen(), 1);
        QCOMPARE(m_dialog->Window().windowTitle(), caption);
        QCOMPARE(m_dialog->m_options.m_strIncludes, std::string("*.dwg"));
        QVERIFY(m_dialog->m_options.m_bSubFolders);
    }
}

// "[ab" opens a bracket that never closes. Visibility is read inside the handler right after OK,
// before the handler returns.
void WindowOptionsTest::aBadPatternKeepsTheDialogOpen() {
    bool stayedOpen = false;
    const WhenShown options(
        ActiveDialog<quillet::COptionsDlg>,
        [&](QWidget& shown) {
            Activate(shown);
            QTest::keyClicks(ControlOf<QLineEdit>(shown, quillet::IDC_INCLUDE), "[ab;*.dwg");
            ControlOf<QAbstractButton>(shown, quillet::IDOK)->click();
            stayedOpen = shown.isVisible();
        },
        CancelBox);
    m_dialog->OnSysCommand(quillet::IDM_OPTIONS, 0);
    QVERIFY(stayedOpen);
    // The fake message boxes record the message without showing a window. The caption stays plain
    // "Quillet" because no option was taken.
    QCOMPARE(m_fakes->boxes->shown.size(), std::size_t{1});
    QCOMPARE(Q(m_fakes->boxes->shown[0].text),
             QStringLiteral("使えない名前のﾊﾟﾀｰﾝがあります: \"[ab\""));
    QCOMPARE(m_dialog->Window().windowTitle(), QStringLiteral("Quillet"));
}

void WindowOptionsTest::optionsHelpKeyGivesItsContext() {
    const WhenShown options(
        ActiveDialog<quillet::COptionsDlg>,
        [&](QWidget& shown) {
            Activate(shown);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        },
        CancelBox);
    m_dialog->OnSysCommand(quillet::IDM_OPTIONS, 0);
    QCOMPARE(m_fakes->help->calls.size(), std::size_t{1});
    // The help context expected is 0x20000 added to IDD_OPTIONS_DIALOG.
    QCOMPARE(m_fakes->help->calls[0].second, 0x20000U + quillet::IDD_OPTIONS_DIALOG);
}

void WindowOptionsTest::previewListsWhatTheCliDryRunLists() {
    const Drawings drawings(*m_dir);
    m_fakes->pickers->answers = {drawings.base, drawings.folder};
    m_dialog->OnCommand(quillet::IDC_BROWSE_BASE_SCRIPT);
    m_dialog->OnCommand(quillet::IDC_BROWSE_TARGET_FOLDER);
    // Recursive with *.dwg;*.dxf and e* excluded: a.dwg, sub/c.DWG and sub/deep/d.dwg remain, 3 in
    // all. This means matching ignores case and e.dxf is excluded.
    SetOptions("*.dwg;*.dxf", "e*", true);
    const QStringList shown = Preview();
    QCOMPARE(shown.size(), 3);

    // The CLI needs an output operand even for a dry run. The output path named here is not
    // otherwise used.
    QString dryRun = QString::fromUtf8(RunCli(
        {"--dry-run", "--include", "*.dwg", "--include", "*.dxf", "--exclude", "e*", "--recursive",
         Q(drawings.base), Q(drawings.folder), m_dir->Path().c_str() + QStringLiteral("/o.scr")}));
    // Its last line is the count.
    QStringList lines = dryRun.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.takeLast(), QStringLiteral("entries: 3"));
    QCOMPARE(shown[0], QStringLiteral("展開する項目数: 3"));
    // Without the count line, the CLI's remaining lines, each ending in a newline, must equal the
    // preview's list text.
    QCOMPARE(shown[1], lines.join('\n') + '\n');
    QCOMPARE(shown[2], QStringLiteral("見つかったものはありません"));
    // Nothing was asked or written.
    QVERIFY(m_fakes->pickers->requests.size() == 2);
    QVERIFY(m_fakes->boxes->shown.empty());
}

// The folder answer names a path that does not exist, so the preview's checks must report the open
// failure.
void WindowOptionsTest::previewSaysWhatTheRunWouldStopOn() {
    const Drawings drawings(*m_dir);
    const std::string missing = m_dir->Path() + "/none";
    m_fakes->pickers->answers = {drawings.base, missing};
    m_dialog->OnCommand(quillet::IDC_BROWSE_BASE_SCRIPT);
    m_dialog->OnCommand(quillet::IDC_BROWSE_TARGET_FOLDER);
    const QStringList shown = Preview();
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0], QStringLiteral("この設定ではｽｸﾘﾌﾟﾄの生成はｷｬﾝｾﾙされます"));
    QVERIFY(shown[1].isEmpty());
    // The failure text, the path and the system's words for ENOENT, each on its own line.
    QCOMPARE(shown[2], QStringLiteral("対象ﾌｫﾙﾀﾞのｵｰﾌﾟﾝに失敗しました\n") + Q(missing) +
                           QStringLiteral("\n") + QString::fromUtf8(std::strerror(ENOENT)));
    QVERIFY(m_fakes->boxes->shown.empty());
}

void WindowOptionsTest::previewShowsTheChecksFindings() {
    const Drawings drawings(*m_dir);
    // A base script without placeholders draws the first warning below.
    WriteFile(drawings.base, "QSAVE\r\n");
    m_fakes->pickers->answers = {drawings.base, drawings.folder};
    m_dialog->OnCommand(quillet::IDC_BROWSE_BASE_SCRIPT);
    m_dialog->OnCommand(quillet::IDC_BROWSE_TARGET_FOLDER);
    const QStringList shown = Preview();
    QCOMPARE(shown.size(), 3);
    // The folder's own entries, the sub-folder among them, as the window has always run.
    QCOMPARE(shown[0], QStringLiteral("展開する項目数: 4"));
    const QStringList findings = shown[2].split('\n');
    QVERIFY(findings.contains(
        QStringLiteral("警告: ﾍﾞｰｽｽｸﾘﾌﾟﾄにﾌﾟﾚｰｽﾎﾙﾀﾞがありません / warning: the base script holds "
                       "none of the four placeholders")));
    QVERIFY(findings.contains(
        QStringLiteral("警告: ﾌｫﾙﾀﾞの項目にもｺﾋﾟｰが作られます / warning: entries that are folders "
                       "get a copy: ") +
        Q(drawings.folder) + QStringLiteral("/sub")));
}

// Each kind of item is dropped onto the window and onto the header edit.
void WindowOptionsTest::aDropSetsTheField_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("ontoHeader");
    QTest::newRow("a folder onto the dialog") << true << false;
    QTest::newRow("a file onto the dialog") << false << false;
    QTest::newRow("a folder onto the header") << true << true;
    QTest::newRow("a file onto the header") << false << true;
}

void WindowOptionsTest::aDropSetsTheField() {
    QFETCH(bool, folder);
    QFETCH(bool, ontoHeader);
    const Drawings drawings(*m_dir);
    const std::string path = folder ? drawings.folder : drawings.base;
    const QString header =
        qobject_cast<QPlainTextEdit*>(m_dialog->GetDlgItem(quillet::IDC_HEADER))->toPlainText();
    QWidget* target = &m_dialog->Window();
    if (ontoHeader) {
        // The viewport is the widget that receives the edit's drag and drop events.
        target =
            qobject_cast<QPlainTextEdit*>(m_dialog->GetDlgItem(quillet::IDC_HEADER))->viewport();
    }
    Drop(target, {QUrl::fromLocalFile(Q(path))});
    // UpdateData(true) is called before the m_str members are read, so the comparisons see the
    // state after the drop.
    m_dialog->UpdateData(true);
    // A folder fills only the target folder and a file only the base script; the other field stays
    // empty.
    QCOMPARE(folder ? m_dialog->m_strTargetFolder : m_dialog->m_strBaseScript, path);
    QVERIFY((folder ? m_dialog->m_strBaseScript : m_dialog->m_strTargetFolder).empty());
    // The edit does not take the drop as text.
    QCOMPARE(
        qobject_cast<QPlainTextEdit*>(m_dialog->GetDlgItem(quillet::IDC_HEADER))->toPlainText(),
        header);
    QVERIFY(m_fakes->boxes->shown.empty());
    // The path fields stay read-only to typing.
    QVERIFY(
        qobject_cast<QLineEdit*>(m_dialog->GetDlgItem(quillet::IDC_TARGET_FOLDER))->isReadOnly());
}

void WindowOptionsTest::aDropOfSeveralItemsSaysWhatOneCanSet() {
    const Drawings drawings(*m_dir);
    // Two items in one drop: neither field is set, and one message explains that only one item can
    // be dropped.
    Drop(&m_dialog->Window(),
         {QUrl::fromLocalFile(Q(drawings.folder)), QUrl::fromLocalFile(Q(drawings.base))});
    m_dialog->UpdateData(true);
    QVERIFY(m_dialog->m_strTargetFolder.empty());
    QVERIFY(m_dialog->m_strBaseScript.empty());
    QCOMPARE(m_fakes->boxes->shown.size(), std::size_t{1});
    QCOMPARE(
        Q(m_fakes->boxes->shown[0].text),
        QStringLiteral(
            "ﾄﾞﾛｯﾌﾟできるのは1つだけです。ﾌｫﾙﾀﾞは対象ﾌｫﾙﾀﾞに、ﾌｧｲﾙはﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙになります。"));
}

// QTEST_MAIN supplies a main that creates the QApplication and runs every private slot of
// WindowOptionsTest.
QTEST_MAIN(WindowOptionsTest)
#include "window_options_test.moc"
