// The main dialog driven as a person would, with the pickers and message boxes answered by
// fakes and real files under a temporary folder.
#include "ui/generator_dlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/dialog_window.h"
#include "platform/qt/module.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/win_app.h"
#include "res/resource.h"
#include "support/dialog_fakes.h"
#include "support/generator_window.h"
#include "support/messages.h"
#include "support/temp_dir.h"

using quillet::CGeneratorDlg;
using quillet::FileDialogRequest;
using quillet::testing::Fakes;
using quillet::testing::ReadFile;
using quillet::testing::TempDir;
using quillet::testing::WriteFile;

namespace {

// Sentinel for the result column of keys_data: a row holding it requires the window to be hidden
// with result IDCANCEL, and any other value only requires the window to stay visible.
constexpr int kEnded = -1;  // marker in tables: the dialog ended with IDCANCEL

// The defaults, spelled out here on their own: 69 and 57 bytes.
std::string Header69() {
    // Each of the five lines ends in CRLF: 14 + 10 + 11 + 15 + 19 = 69 bytes. The header edit
    // shows the same text with bare \n, so the dialog converts line ends between the control and
    // m_strHeader.
    return ";---- HEADER\r\nCMDDIA 0\r\nFILEDIA 0\r\nPROXYNOTICE 0\r\n;---- MAIN SCRIPT\r\n";
}
// 14 + 7 + 15 + 11 + 10 = 57 bytes, with CRLF line ends like the header.
std::string Footer57() {
    return ";---- FOOTER\r\nNEW .\r\nPROXYNOTICE 1\r\nFILEDIA 1\r\nCMDDIA 1\r\n";
}

// Uses the explicit length from the view, so text that is not null-terminated converts correctly;
// the bytes are read as UTF-8.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What a message box showed: its text and type, for comparing whole sequences.
QString Shown(const QString& text, unsigned type) {
    // For example, text "x" with type 0x30 gives "x | 0x30", in lowercase hex without leading
    // zeros; text and type in one string let a single QStringList comparison report the whole
    // sequence of boxes.
    return text + QStringLiteral(" | 0x") + QString::number(type, 16);
}

}  // namespace

// Qt Test runs each private slot as a test. init and cleanup wrap every test, so each one starts
// on a freshly opened window, and each _data slot feeds rows to the test of the same name.
// m_dialog, m_fakes and m_dir are not declared here, so they come from the base class.
class GeneratorDlgTest : public QObject, protected quillet::testing::GeneratorWindow {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithDefaultsAndFocusOnGenerate();
    void tabCyclesThroughEightStopsInTemplateOrder();
    void controlsSitWhereTheTemplatePutsThem();
    void opensCentredOnThePrimaryWorkArea();
    void keys_data();
    void keys();
    void pathEditsAreReadOnlyButCopyable();
    void pickersWriteOnlyTheControls();
    void runs_data();
    void runs();
    void editedTextsReachTheRunExactly();
    void closeBoxEndsTheDialog();
    void helpKey_data();
    void helpKey();
    void helpThatCannotStartSaysSo();

private:
    // Looks a control up by its resource id; the template test checks the returned pointer against
    // null before using it.
    [[nodiscard]] QWidget* Item(int id) const { return m_dialog->GetDlgItem(id); }
    // Works only for ids of multi-line or single-line edits: the plain text edit is tried first,
    // and otherwise the widget is assumed to be a QLineEdit.
    [[nodiscard]] QString Text(int id) const;
    // QTRY_COMPARE keeps processing events until the focus widget matches or the timeout fails the
    // test, so later key presses land on this control.
    void Focus(int id);
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    [[nodiscard]] QStringList ShownBoxes() const;
    // Picks a base script and a target folder through the "..." buttons.
    void Choose(const std::string& base, const std::string& folder);
};

void GeneratorDlgTest::initTestCase() {
    PrepareSuite();
}

void GeneratorDlgTest::init() {
    QVERIFY(OpenWindow());
}

void GeneratorDlgTest::cleanup() {
    CloseWindow();
}

QString GeneratorDlgTest::Text(int id) const {
    QWidget* item = Item(id);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(item)) {
        return edit->toPlainText();
    }
    return qobject_cast<QLineEdit*>(item)->text();
}

void GeneratorDlgTest::Focus(int id) {
    Item(id)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), Item(id));
}

void GeneratorDlgTest::Press(int key, Qt::KeyboardModifiers modifiers) {
    // To the focused control, as a keyboard would: sent to the dialog, the key would reach
    // the default button wherever the focus is.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

// Lists the boxes in the order the fake recorded them, each in the Shown form, so whole sequences
// can be compared.
QStringList GeneratorDlgTest::ShownBoxes() const {
    QStringList shown;
    for (const quillet::MessageBoxRequest& request : m_fakes->boxes->shown) {
        shown << Shown(QString::fromStdString(request.text), request.type);
    }
    return shown;
}

// Both answers are queued before either click, base first, because the base button opens its
// picker before the folder button; the answers are paths only, so the files need not exist.
void GeneratorDlgTest::Choose(const std::string& base, const std::string& folder) {
    m_fakes->pickers->answers = {base, folder};
    qobject_cast<QAbstractButton*>(Item(quillet::IDC_BROWSE_BASE_SCRIPT))->click();
    qobject_cast<QAbstractButton*>(Item(quillet::IDC_BROWSE_TARGET_FOLDER))->click();
}

void GeneratorDlgTest::startsWithDefaultsAndFocusOnGenerate() {
    // Checks the helper strings themselves, so a typo here fails as a plain length mismatch
    // instead of a puzzling dialog comparison.
    QCOMPARE(Header69().size(), 69U);
    QCOMPARE(Footer57().size(), 57U);
    // UpdateData(true) copies the control texts into the m_str members; the header member holds
    // CRLF lines while the edit below holds \n.
    m_dialog->UpdateData(true);
    QCOMPARE(m_dialog->m_strHeader, Header69());
    QCOMPARE(m_dialog->m_strFooter, Footer57());
    QVERIFY(m_dialog->m_strBaseScript.empty());
    QVERIFY(m_dialog->m_strTargetFolder.empty());
    QCOMPARE(
        Text(quillet::IDC_HEADER),
        QStringLiteral(";---- HEADER\nCMDDIA 0\nFILEDIA 0\nPROXYNOTICE 0\n;---- MAIN SCRIPT\n"));

    // Focus starts on Generate, not on the first tab stop, and Generate is the default button.
    QCOMPARE(QApplication::focusWidget(), Item(quillet::IDOK));
    auto* generate = qobject_cast<QPushButton*>(Item(quillet::IDOK));
    QVERIFY(generate->isDefault());
    QCOMPARE(generate->text(), QStringLiteral("ｽｸﾘﾌﾟﾄ生成"));
    QCOMPARE(m_dialog->Window().windowTitle(), QStringLiteral("Quillet"));
    QVERIFY(!m_dialog->Window().windowIcon().isNull());
    // The icon must carry both the 32 and the 16 pixel images.
    QVERIFY(m_dialog->Window().windowIcon().availableSizes().contains(QSize(32, 32)));
    QVERIFY(m_dialog->Window().windowIcon().availableSizes().contains(QSize(16, 16)));
    // An immediate Enter starts a run.
    Press(Qt::Key_Return);
    // One Save request is the sign that the run began.
    QCOMPARE(m_fakes->pickers->Count(FileDialogRequest::Kind::Save), 1);
}

void GeneratorDlgTest::tabCyclesThroughEightStopsInTemplateOrder() {
    // The list starts at IDCANCEL because focus starts on IDOK, the last stop, so the first Tab
    // wraps from IDOK to IDCANCEL.
    const std::vector<int> forward{quillet::IDCANCEL,
                                   quillet::IDC_BASE_SCRIPT,
                                   quillet::IDC_TARGET_FOLDER,
                                   quillet::IDC_BROWSE_BASE_SCRIPT,
                                   quillet::IDC_BROWSE_TARGET_FOLDER,
                                   quillet::IDC_HEADER,
                                   quillet::IDC_FOOTER,
                                   quillet::IDOK};
    for (const int id : forward) {
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Item(id));
    }
    // rbegin() + 1 skips IDOK, where focus now sits; seven Shift+Tabs walk back down to IDCANCEL.
    for (auto it = forward.rbegin() + 1; it != forward.rend(); ++it) {
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Item(*it));
    }
    // One more Shift+Tab wraps from IDCANCEL, the first stop, back to IDOK, the last.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), Item(quillet::IDOK));
    // Tab in the header and footer moved on above and inserted nothing.
    m_dialog->UpdateData(true);
    QCOMPARE(m_dialog->m_strHeader, Header69());
    QCOMPARE(m_dialog->m_strFooter, Footer57());
}

void GeneratorDlgTest::controlsSitWhereTheTemplatePutsThem() {
    // The template gives positions and sizes in dialog units, which the checks below convert to
    // pixels.
    const quillet::DialogTemplate* dialog = quillet::FindDialogTemplate(quillet::IDD_MAIN_DIALOG);
    QVERIFY(dialog != nullptr);
    const QFontInfo font(m_dialog->Window().font());
    // The family is printed on failure, so a machine without either font shows which one it chose.
    QVERIFY2(font.family() == QStringLiteral("IPAPGothic") ||
                 font.family() == QStringLiteral("Noto Sans CJK JP"),
             qPrintable(font.family()));
    QCOMPARE(m_dialog->Window().font().pointSize(), 9);
    // Base units from the 52 letters, not from the CJK font's average width.
    const QFontMetrics metrics(m_dialog->Window().font());
    // The 52 letters measure twice the average character width over 26. For example, an advance of
    // 364 gives 364 / 26 = 14, and (14 + 1) / 2 = 7, rounded half up.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const quillet::DialogBaseUnits units = m_dialog->Window().BaseUnits();
    QCOMPARE(units.x, (letters / 26 + 1) / 2);
    QCOMPARE(units.y, metrics.height());
    // Rounds to the nearest pixel, with x in quarters and y in eighths of a base unit. For
    // example, 251 units at base 7 give (1757 + 2) / 4 = 439.
    const auto px = [&](int value, int base, int parts) {
        return (value * base + parts / 2) / parts;
    };
    // The whole window size follows the template's 251 by 153 units.
    QCOMPARE(m_dialog->Window().size(), QSize(px(251, units.x, 4), px(153, units.y, 8)));
    // Every one of the 12 template items must exist and sit at its converted rectangle.
    QCOMPARE(static_cast<int>(dialog->items.size()), 12);
    for (const quillet::DialogItemTemplate& item : dialog->items) {
        QWidget* control = Item(item.id);
        QVERIFY2(control != nullptr, qPrintable(QString::number(item.id)));
        QCOMPARE(control->geometry(), QRect(px(item.x, units.x, 4), px(item.y, units.y, 8),
                                            px(item.cx, units.x, 4), px(item.cy, units.y, 8)));
    }
    auto* header = qobject_cast<QPlainTextEdit*>(Item(quillet::IDC_HEADER));
    QVERIFY(header != nullptr);
    // The header's vertical scroll bar shows even when the text fits.
    QCOMPARE(header->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(qobject_cast<QLineEdit*>(Item(quillet::IDC_BASE_SCRIPT))->isReadOnly());
    QCOMPARE(qobject_cast<QLabel*>(Item(quillet::IDC_BASE_SCRIPT_LABEL))->text(),
             QStringLiteral("ﾍﾞｰｽｽｸﾘﾌﾟﾄﾌｧｲﾙ :"));
}

void GeneratorDlgTest::opensCentredOnThePrimaryWorkArea() {
    // Centred as a whole; the frame, whose size the desktop decides, may move it a little.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Compares centres, not corners, so the tolerance of 4 pixels on each axis absorbs the frame.
    const QPoint offset = m_dialog->Window().geometry().center() - area.center();
    QVERIFY2(std::abs(offset.x()) <= 4 && std::abs(offset.y()) <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

// Each row gives the control to focus, the key, how many pickers of each kind opened, whether a
// line break was inserted, and the result.
void GeneratorDlgTest::keys_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    // What the key does: a run (a save prompt), a picker, a line break, or the end.
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("opens");
    QTest::addColumn<int>("folders");
    QTest::addColumn<int>("lineBreaks");
    QTest::addColumn<int>("result");

    using namespace quillet;
    // Return in the single-line path edits also reaches the default button and starts a run, while
    // the multi-line edits keep it.
    QTest::newRow("Enter on the generate button runs")
        << IDOK << int(Qt::Key_Return) << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("Enter in the base script path runs")
        << IDC_BASE_SCRIPT << int(Qt::Key_Return) << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("keypad Enter in the folder path runs")
        << IDC_TARGET_FOLDER << int(Qt::Key_Enter) << 1 << 0 << 0 << 0 << 0;
    // In the header and footer, Return inserts a line break and opens nothing.
    QTest::newRow("Enter in the header breaks the line")
        << IDC_HEADER << int(Qt::Key_Return) << 0 << 0 << 0 << 1 << 0;
    QTest::newRow("Enter in the footer breaks the line")
        << IDC_FOOTER << int(Qt::Key_Return) << 0 << 0 << 0 << 1 << 0;
    QTest::newRow("Enter on the base picker button picks")
        << IDC_BROWSE_BASE_SCRIPT << int(Qt::Key_Return) << 0 << 1 << 0 << 0 << 0;
    QTest::newRow("Enter on the folder picker button picks")
        << IDC_BROWSE_TARGET_FOLDER << int(Qt::Key_Return) << 0 << 0 << 1 << 0 << 0;
    QTest::newRow("Enter on the exit button ends")
        << IDCANCEL << int(Qt::Key_Return) << 0 << 0 << 0 << 0 << kEnded;
    QTest::newRow("Space on the exit button ends")
        << IDCANCEL << int(Qt::Key_Space) << 0 << 0 << 0 << 0 << kEnded;
    // Escape ends the dialog from every one of the eight tab stops; addRow puts the id into the
    // row name.
    for (const int id : {IDOK, IDCANCEL, IDC_BASE_SCRIPT, IDC_TARGET_FOLDER, IDC_BROWSE_BASE_SCRIPT,
                         IDC_BROWSE_TARGET_FOLDER, IDC_HEADER, IDC_FOOTER}) {
        QTest::addRow("Escape in control %d ends", id)
            << id << int(Qt::Key_Escape) << 0 << 0 << 0 << 0 << kEnded;
    }
}

// Focuses the control, presses one key, then checks pickers, boxes, text and visibility in turn.
void GeneratorDlgTest::keys() {
    QFETCH(int, control);
    QFETCH(int, key);
    QFETCH(int, saves);
    QFETCH(int, opens);
    QFETCH(int, folders);
    QFETCH(int, lineBreaks);
    QFETCH(int, result);

    Focus(control);
    // The text is taken only for multi-line edits, because only header and footer rows expect a
    // line break.
    const QString before =
        qobject_cast<QPlainTextEdit*>(Item(control)) != nullptr ? Text(control) : QString();
    Press(key);
    QCOMPARE(m_fakes->pickers->Count(FileDialogRequest::Kind::Save), saves);
    QCOMPARE(m_fakes->pickers->Count(FileDialogRequest::Kind::Open), opens);
    QCOMPARE(m_fakes->pickers->Count(FileDialogRequest::Kind::Folder), folders);
    // No answer is queued, so the save picker comes back cancelled.
    if (saves > 0) {
        // The save dialog was cancelled: the run says so, and the dialog stays.
        QCOMPARE(ShownBoxes(), QStringList{Shown(Q(quillet::messages::kCancelled), 0x30)});
    } else {
        QVERIFY(m_fakes->boxes->shown.empty());
    }
    if (lineBreaks > 0) {
        // Focus leaves the cursor at the start, so the break is expected before the whole old
        // text.
        QCOMPARE(Text(control), QStringLiteral("\n") + before);
    }
    if (result == kEnded) {
        QVERIFY(!m_dialog->Window().isVisible());
        QCOMPARE(m_dialog->Window().result(), quillet::IDCANCEL);
    } else {
        QVERIFY(m_dialog->Window().isVisible());
    }
}

// Typing and Backspace leave the read-only path unchanged, yet Ctrl+A and Ctrl+C still copy all of
// it to the clipboard.
void GeneratorDlgTest::pathEditsAreReadOnlyButCopyable() {
    Choose(m_dir->Path() + "/base.scr", m_dir->Path());
    Focus(quillet::IDC_BASE_SCRIPT);
    QTest::keyClicks(QApplication::focusWidget(), "xyz");
    Press(Qt::Key_Backspace);
    QCOMPARE(Text(quillet::IDC_BASE_SCRIPT), Q(m_dir->Path() + "/base.scr"));
    Press(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), Q(m_dir->Path() + "/base.scr"));
}

void GeneratorDlgTest::pickersWriteOnlyTheControls() {
    // The non-ASCII file name checks that the path passes through to the text and the run
    // unchanged.
    const std::string base = m_dir->Path() + "/ﾍﾞｰｽ.scr";
    const std::string folder = m_dir->Path() + "/dwg";
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/a.dwg", "a");
    WriteFile(base, "OPEN <TARGET_FILEPATH>\r\n");
    Choose(m_dir->Path() + "/first.scr", m_dir->Path());
    // Two Choose calls make four requests, Open, Folder, Open, Folder; indexes 0 and 1 below are
    // from the first call.
    Choose(base, folder);  // choosing again replaces the whole text

    const auto& requests = m_fakes->pickers->requests;
    QCOMPARE(requests.size(), 4U);
    QCOMPARE(requests[0].kind, FileDialogRequest::Kind::Open);
    QCOMPARE(QString::fromStdString(requests[0].filter), QStringLiteral("ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|"));
    // The Open picker requires an existing file, while the Save picker below only hides the
    // read-only box.
    QCOMPARE(requests[0].flags, quillet::OFN_FILEMUSTEXIST | quillet::OFN_HIDEREADONLY);
    QVERIFY(requests[0].title.empty());
    // The picker's owner is the dialog's own handle.
    QCOMPARE(requests[0].owner, m_dialog->GetSafeHwnd());
    QCOMPARE(requests[1].kind, FileDialogRequest::Kind::Folder);
    QCOMPARE(QString::fromStdString(requests[1].title), QStringLiteral("処理対象ﾌｫﾙﾀﾞを選択"));
    QCOMPARE(requests[1].flags, quillet::BIF_RETURNONLYFSDIRS);

    QCOMPARE(Text(quillet::IDC_BASE_SCRIPT), Q(base));
    QCOMPARE(Text(quillet::IDC_TARGET_FOLDER), Q(folder));
    // The pickers fill only the edits; the members stay empty until a run calls UpdateData.
    QVERIFY(m_dialog->m_strBaseScript.empty());
    QVERIFY(m_dialog->m_strTargetFolder.empty());

    // The next run reads what the pickers wrote.
    m_fakes->pickers->answers = {m_dir->Path() + "/out.scr"};
    // click() did not move focus, so Return still reaches Generate, which has had focus since the
    // window opened.
    Press(Qt::Key_Return);
    QCOMPARE(m_dialog->m_strBaseScript, base);
    QCOMPARE(m_dialog->m_strTargetFolder, folder);
    // The base line is repeated once per .dwg file with the placeholder replaced by its full path,
    // between the header and the footer.
    QCOMPARE(ReadFile(m_dir->Path() + "/out.scr"),
             Header69() + "OPEN " + folder + "/a.dwg\r\n" + Footer57());
    const FileDialogRequest& save = m_fakes->pickers->requests.back();
    QCOMPARE(save.kind, FileDialogRequest::Kind::Save);
    QCOMPARE(QString::fromStdString(save.title), QStringLiteral("保存ｽｸﾘﾌﾟﾄﾌｧｲﾙを指定"));
    QCOMPARE(QString::fromStdString(save.filter), QStringLiteral("ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|"));
    QCOMPARE(save.flags, quillet::OFN_HIDEREADONLY);
}

// messages lists every box text in order, and lastType is the type of the final box.
void GeneratorDlgTest::runs_data() {
    QTest::addColumn<QString>("outputName");  // empty: the save dialog is cancelled
    QTest::addColumn<bool>("outputExists");
    QTest::addColumn<bool>("baseExists");
    QTest::addColumn<int>("questionAnswer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<unsigned>("lastType");
    QTest::addColumn<QString>("output");  // "script", "old", "empty" or "none"

    const QString question = Q(quillet::messages::kOverwriteQuestion);
    const QString success = Q(quillet::messages::kGenerated);
    const QString cancelled = Q(quillet::messages::kCancelled);
    const QString outputWarning = Q(quillet::messages::kOutputOpenFailed);
    const QString baseWarning = Q(quillet::messages::kBaseScriptOpenFailed);
    const unsigned info = quillet::MB_ICONINFORMATION;
    const unsigned exclamation = quillet::MB_ICONEXCLAMATION;

    QTest::newRow("new file: success")
        << "out.scr" << false << true << 0 << QStringList{success} << info << "script";
    QTest::newRow("save dialog cancelled")
        << "" << false << true << 0 << QStringList{cancelled} << exclamation << "none";
    // The answer IDOK to the overwrite question lets the run replace the old file.
    QTest::newRow("overwrite answered OK") << "out.scr" << true << true << int(quillet::IDOK)
                                           << QStringList{question, success} << info << "script";
    QTest::newRow("overwrite answered Cancel")
        << "out.scr" << true << true << int(quillet::IDCANCEL) << QStringList{question, cancelled}
        << exclamation << "old";
    // The parent folder does not exist, so opening the output fails: a warning, then the cancel
    // message, and no file.
    QTest::newRow("output folder missing")
        << "missing/out.scr" << false << true << 0 << QStringList{outputWarning, cancelled}
        << exclamation << "none";
    // The output file is created empty before the base script fails to open, which shows the
    // output is opened first.
    QTest::newRow("base script missing")
        << "out.scr" << false << false << 0 << QStringList{baseWarning, cancelled} << exclamation
        << "empty";
}

void GeneratorDlgTest::runs() {
    QFETCH(QString, outputName);
    QFETCH(bool, outputExists);
    QFETCH(bool, baseExists);
    QFETCH(int, questionAnswer);
    QFETCH(QStringList, messages);
    QFETCH(unsigned, lastType);
    QFETCH(QString, output);

    const std::string folder = m_dir->Path() + "/dwg";
    const std::string base = m_dir->Path() + "/plot.scr";
    const std::string outputPath = m_dir->Path() + "/" + outputName.toStdString();
    std::filesystem::create_directory(folder);
    // b.dwg is written before a.dwg, yet the expected script lists a.dwg first.
    WriteFile(folder + "/b.dwg", "b");
    WriteFile(folder + "/a.dwg", "a");
    if (baseExists) {
        // Two placeholders: the full path in quotes, and the name without its extension, so a.dwg
        // gives "a".
        WriteFile(base, "OPEN \"<TARGET_FILEPATH>\" ; <TARGET_FNAMETITLE>\r\n");
    }
    if (outputExists) {
        WriteFile(outputPath, "old content");
    }
    Choose(base, folder);
    // An empty name queues no answer, so the save picker reports a cancel.
    if (!outputName.isEmpty()) {
        m_fakes->pickers->answers = {outputPath};
    }
    // Zero means no question is expected; otherwise the answer is queued for the overwrite
    // question.
    if (questionAnswer != 0) {
        m_fakes->boxes->answers = {questionAnswer};
    }
    const QString headerBefore = Text(quillet::IDC_HEADER);

    Focus(quillet::IDOK);
    Press(Qt::Key_Return);

    QStringList texts;
    for (const quillet::MessageBoxRequest& request : m_fakes->boxes->shown) {
        texts << QString::fromStdString(request.text);
        // Every box: the application's title as caption, owned by the dialog.
        QCOMPARE(QString::fromStdString(request.caption), QStringLiteral("gen2"));
        QCOMPARE(request.owner, m_dialog->GetSafeHwnd());
    }
    QCOMPARE(texts, messages);
    // back() is always valid here, since every row expects at least one box.
    QCOMPARE(m_fakes->boxes->shown.back().type, lastType);
    if (outputExists) {
        // The question: OK and Cancel, given the exclamation mark as it names no icon.
        QCOMPARE(m_fakes->boxes->shown.front().type,
                 quillet::MB_OKCANCEL | quillet::MB_ICONEXCLAMATION);
    }
    // One line per file, in name order, between the unchanged header and footer.
    const std::string script = Header69() + "OPEN \"" + folder + "/a.dwg\" ; a\r\nOPEN \"" +
                               folder + "/b.dwg\" ; b\r\n" + Footer57();
    if (output == "script") {
        QCOMPARE(ReadFile(outputPath), script);
    } else if (output == "old") {
        QCOMPARE(ReadFile(outputPath), std::string("old content"));
    } else if (output == "empty") {
        QCOMPARE(ReadFile(outputPath), std::string());
    } else if (!outputName.isEmpty()) {
        QVERIFY(!std::filesystem::exists(outputPath));
    }

    // Still open, every field as it was, ready for the next run.
    QVERIFY(m_dialog->Window().isVisible());
    QCOMPARE(Text(quillet::IDC_BASE_SCRIPT), Q(base));
    QCOMPARE(Text(quillet::IDC_TARGET_FOLDER), Q(folder));
    QCOMPARE(Text(quillet::IDC_HEADER), headerBefore);
    // The footer is checked through its member, which shows that the CRLF text survived the run.
    m_dialog->UpdateData(true);
    QCOMPARE(m_dialog->m_strFooter, Footer57());
    // A second run proves that a failed run left no state behind; rows with a missing base script
    // would only fail again, so they skip it.
    if (baseExists) {
        m_fakes->boxes->shown.clear();
        m_fakes->pickers->answers = {m_dir->Path() + "/again.scr"};
        Press(Qt::Key_Return);
        QCOMPARE(ReadFile(m_dir->Path() + "/again.scr"), script);
        QCOMPARE(ShownBoxes(),
                 QStringList{Shown(Q(quillet::messages::kGenerated), quillet::MB_ICONINFORMATION)});
    }
}

void GeneratorDlgTest::editedTextsReachTheRunExactly() {
    // The folder holds no .dwg files, so the base text "x" never appears and the output is header
    // plus footer only.
    const std::string folder = m_dir->Path() + "/empty";
    std::filesystem::create_directory(folder);
    WriteFile(m_dir->Path() + "/base.scr", "x");
    Choose(m_dir->Path() + "/base.scr", folder);

    // The user removes the header's last line break and types a Japanese line in the footer.
    auto* header = qobject_cast<QPlainTextEdit*>(Item(quillet::IDC_HEADER));
    Focus(quillet::IDC_HEADER);
    // Moving to the end first makes Backspace delete the trailing line break and not the first
    // character.
    header->moveCursor(QTextCursor::End);
    Press(Qt::Key_Backspace);
    auto* footer = qobject_cast<QPlainTextEdit*>(Item(quillet::IDC_FOOTER));
    Focus(quillet::IDC_FOOTER);
    footer->moveCursor(QTextCursor::End);
    for (const QChar ch : QStringLiteral("終了ｺﾒﾝﾄ")) {
        // One event per character: keyClicks cannot type Japanese.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(footer, &press);
    }
    // Return at the end adds the footer's new final line break, which is written as CRLF.
    Press(Qt::Key_Return);

    m_fakes->pickers->answers = {m_dir->Path() + "/out.scr"};
    Focus(quillet::IDOK);
    Press(Qt::Key_Return);
    // The header loses its final two bytes, 69 to 67, so its last line joins directly onto the
    // footer's first line, because the run adds no separator.
    const std::string expectedHeader = Header69().substr(0, Header69().size() - 2);
    QCOMPARE(ReadFile(m_dir->Path() + "/out.scr"), expectedHeader + Footer57() + "終了ｺﾒﾝﾄ\r\n");
}

void GeneratorDlgTest::closeBoxEndsTheDialog() {
    // The close box acts like Escape: result IDCANCEL and no confirming box.
    m_dialog->Window().close();
    QVERIFY(!m_dialog->Window().isVisible());
    QCOMPARE(m_dialog->Window().result(), quillet::IDCANCEL);
    QVERIFY(m_fakes->boxes->shown.empty());
}

// Plain F1 in any of four controls asks for help; Shift, Ctrl or Alt with F1 asks nothing.
void GeneratorDlgTest::helpKey_data() {
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("asks");
    using namespace quillet;
    for (const int id : {IDOK, IDC_BASE_SCRIPT, IDC_HEADER, IDC_BROWSE_TARGET_FOLDER}) {
        QTest::addRow("F1 in control %d", id) << id << int(Qt::NoModifier) << true;
    }
    QTest::newRow("Shift+F1") << int(IDC_HEADER) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+F1") << int(IDOK) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+F1") << int(IDC_BASE_SCRIPT) << int(Qt::AltModifier) << false;
}

// Help must leave everything else alone: no boxes, no pickers, the window still shown and focus
// unmoved.
void GeneratorDlgTest::helpKey() {
    QFETCH(int, control);
    QFETCH(int, modifiers);
    QFETCH(bool, asks);
    Focus(control);
    Press(Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
    if (asks) {
        // The fake records each help call as a pair of path and number; exactly one call is
        // expected.
        QCOMPARE(m_fakes->help->calls.size(), 1U);
        QCOMPARE(m_fakes->help->calls[0].first, std::string("/opt/tools/gen2.html"));
        QCOMPARE(m_fakes->help->calls[0].second, 0x20066U);
    } else {
        QVERIFY(m_fakes->help->calls.empty());
    }
    QVERIFY(m_fakes->boxes->shown.empty());
    QVERIFY(m_fakes->pickers->requests.empty());
    QVERIFY(m_dialog->Window().isVisible());
    QCOMPARE(QApplication::focusWidget(), Item(control));
}

void GeneratorDlgTest::helpThatCannotStartSaysSo() {
    // The fake help now reports that it could not start; the call is still recorded, and one
    // exclamation box follows.
    m_fakes->help->starts = false;
    Press(Qt::Key_F1);
    QCOMPARE(m_fakes->help->calls.size(), 1U);
    QCOMPARE(ShownBoxes(), QStringList{Shown(QStringLiteral("ﾍﾙﾌﾟの起動に失敗しました。"),
                                             quillet::MB_ICONEXCLAMATION)});
    QVERIFY(m_dialog->Window().isVisible());
}

// Creates the application object and runs every test slot in order.
QTEST_MAIN(GeneratorDlgTest)
#include "generator_dlg_test.moc"
