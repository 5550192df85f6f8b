// The dialog layer on its own: dialogs from templates, data exchange, the message-box rule
// and the real boxes and pickers, fonts, help addresses and the icon.
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileSystemModel>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/prompter.h"
#include "platform/qt/dialog.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/help.h"
#include "platform/qt/message_box.h"
#include "platform/qt/module.h"
#include "platform/qt/text_codec.h"
#include "platform/qt/win_app.h"
#include "res/resource.h"
#include "support/dialog_fakes.h"
#include "support/modal.h"
#include "support/temp_dir.h"
#include "texts/texts.h"

using namespace quillet;

namespace {

// A small classic template with what the program's own does not use: a picture, a
// multi-line edit without ES_WANTRETURN, a disabled button, a button without a tab stop.
constexpr int IDD_SAMPLE = 300;
// Control numbers of the sample template; each is looked up again through GetDlgItem, and 999
// below is a number no item has.
constexpr int IDC_PICTURE = 10;
constexpr int IDC_NOTES = 11;
constexpr int IDC_DISABLED = 12;
constexpr int IDC_NO_TABSTOP = 13;
constexpr int IDC_CHECK = 14;
constexpr int IDC_NAME = 15;
// Bitmap number named in the picture item's text slot and matched by the one entry of
// kSampleBitmaps, so the picture control can find an image.
constexpr int IDB_SAMPLE = 400;

// Items in template order, which is also the Tab order the focus test walks. The four numbers
// after the extended style are position and size in dialog units, as the picture's 4, 4, 20, 20
// passed to MapDialogRect shows. Only the name edit, the notes edit, the check box and OK are both
// enabled and tab stops.
constexpr std::array kSampleItems{
    DialogItemTemplate{IDC_PICTURE,
                       "STATIC",
                       {"", IDB_SAMPLE},
                       WS_CHILD | WS_VISIBLE | SS_BITMAP,
                       0,
                       4,
                       4,
                       20,
                       20,
                       0},
    DialogItemTemplate{IDC_NAME,
                       "EDIT",
                       {"name"},
                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP,
                       0,
                       30,
                       4,
                       60,
                       12,
                       0},
    DialogItemTemplate{IDC_NOTES,
                       "EDIT",
                       {""},
                       WS_CHILD | WS_VISIBLE | ES_MULTILINE | WS_BORDER | WS_TABSTOP,
                       0,
                       30,
                       20,
                       60,
                       30,
                       0},
    DialogItemTemplate{IDC_DISABLED,
                       "BUTTON",
                       {"&Off"},
                       WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_TABSTOP,
                       0,
                       4,
                       60,
                       30,
                       14,
                       0},
    DialogItemTemplate{
        IDC_NO_TABSTOP, "BUTTON", {"Skip"}, WS_CHILD | WS_VISIBLE, 0, 40, 60, 30, 14, 0},
    DialogItemTemplate{IDC_CHECK,
                       "BUTTON",
                       {"Check"},
                       WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP,
                       0,
                       4,
                       78,
                       40,
                       10,
                       0},
    DialogItemTemplate{IDOK,
                       "BUTTON",
                       {"OK"},
                       WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP,
                       0,
                       80,
                       78,
                       30,
                       14,
                       0},
};
// One classic Japanese template of 120 x 100 units with DS_SETFONT and a 9-point face name, the
// same font that templateFontIsAnInstalledJapaneseGothic resolves through TemplateFont.
constexpr std::array kSampleDialogs{
    DialogTemplate{IDD_SAMPLE, TemplateKind::Classic, LANG_JAPANESE_JAPAN, "Sample",
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 120,
                   100, "", "", DialogFont{9, "ＭＳ Ｐゴシック", 0, false, DEFAULT_CHARSET},
                   kSampleItems},
};
// The picture's image is the program's icon from the Qt resource system, so the label gets a real
// pixmap whose own size differs from the item's nominal box.
constexpr std::array kSampleBitmaps{
    ImageResource{IDB_SAMPLE, LANG_JAPANESE_JAPAN, ":/quillet/res/app_icon.ico"},
};
// Installed by init() before every test; only dialogs and bitmaps are filled, and the other slots
// are left empty or null.
constexpr ModuleResources kSampleResources{kSampleDialogs, {}, kSampleBitmaps, {}, nullptr};

// A template that names a window class the backend does not make, after one it does.
constexpr int IDD_UNKNOWN_CLASS = 301;
// The EDIT comes first so that building gets past one control it can make before it meets the
// SCROLLBAR; the log line the test expects names template 301 and control 11.
constexpr std::array kUnknownClassItems{
    DialogItemTemplate{
        IDC_NAME, "EDIT", {""}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 4, 4, 60, 12, 0},
    DialogItemTemplate{IDC_NOTES, "SCROLLBAR", {""}, WS_CHILD | WS_VISIBLE, 0, 4, 20, 60, 12, 0},
};
constexpr std::array kUnknownClassDialogs{
    DialogTemplate{IDD_UNKNOWN_CLASS, TemplateKind::Classic, LANG_JAPANESE_JAPAN, "Unknown",
                   WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 80, 40, "", "",
                   DialogFont{9, "ＭＳ Ｐゴシック", 0, false, DEFAULT_CHARSET}, kUnknownClassItems},
};
// Swapped in only by anUnknownWindowClassMakesNoDialog; cleanup() clears it again.
constexpr ModuleResources kUnknownClassResources{kUnknownClassDialogs, {}, {}, {}, nullptr};

// A dialog whose members are exchanged with the sample's two edits.
class SampleDialog final : public CDialog {
public:
    // Builds from IDD_SAMPLE, so the module's resources must hold that template when Create or
    // DoModal runs, which init() arranges.
    SampleDialog() : CDialog(IDD_SAMPLE) {}
    // Notes every command number first and then hands it to the base, so the test sees button
    // clicks and the base handling still runs.
    bool OnCommand(int nID) override {
        commands.push_back(nID);
        return CDialog::OnCommand(nID);
    }
    // Exchanged with IDC_NAME and IDC_NOTES by DoDataExchange; the strings hold UTF-8 with CR LF
    // line breaks, as the dataExchange rows show.
    std::string m_strName;
    std::string m_strNotes;
    // Every OnCommand number, in the order received.
    std::vector<int> commands;
    // Counts the calls that reached OnOK, such as Return in the notes edit.
    int oks = 0;

protected:
    // The direction comes from pDX: UpdateData(false) sends the members to the edits and
    // UpdateData(true) reads them back, the pair dataExchange checks.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_NOTES, m_strNotes);
    }
    // Counts instead of calling the base OnOK, so the test sees each OK as a number.
    void OnOK() override { ++oks; }
};

// Converts UTF-8 with an explicit length, so the string_view need not end in a null byte.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sets environment variables (an empty optional unsets one) and restores them when it ends.
class EnvironmentOverride {
public:
    // Each variable's earlier state is saved before it is changed, so the destructor can put back
    // a value or unset one that was absent. Only the name pointer is kept, so names must outlive
    // the object; every caller here passes literals.
    EnvironmentOverride(
        std::initializer_list<std::pair<const char*, std::optional<std::string>>> changes) {
        for (const auto& [name, value] : changes) {
            m_saved.emplace_back(name, qEnvironmentVariableIsSet(name)
                                           ? std::optional<QByteArray>(qgetenv(name))
                                           : std::nullopt);
            if (value) {
                qputenv(name, QByteArray::fromStdString(*value));
            } else {
                qunsetenv(name);
            }
        }
    }
    // Not copyable, so one set of saved values is restored by exactly one destructor.
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;
    // Puts every saved variable back, in the order the changes were given.
    ~EnvironmentOverride() {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                qputenv(name, *value);
            } else {
                qunsetenv(name);
            }
        }
    }

private:
    // Each name with its earlier value, or nullopt where the variable was not set.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

// A folder of programs that stand in for the desktop's: `name` runs `body` under /bin/sh.
void WriteProgram(const testing::TempDir& bin, const std::string& name, const std::string& body) {
    // TempDir's slash operator yields the full path as a string; the shebang lets the script run
    // when it is found on PATH.
    const std::string path = bin / name;
    testing::WriteFile(path, "#!/bin/sh\n" + body + "\n");
    // owner_all gives the owner read, write and execute, enough for the test process to run the
    // script by name.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

}  // namespace

// Qt Test runs each private slot as a test, wrapping every one in init() and cleanup(); slots
// ending in _data supply the rows of the slot of the same name.
class DialogLayerTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mulDivRoundsHalvesAway_data();
    void mulDivRoundsHalvesAway();
    void templateFontIsAnInstalledJapaneseGothic();
    void templateBuildsEveryControlKind();
    void anUnknownWindowClassMakesNoDialog();
    void enterWithoutWantReturnGoesToTheDefaultButton();
    void dataExchange_data();
    void dataExchange();
    void codecFollowsTheLocalesCharacterSet();
    void builtMessageBoxes_data();
    void builtMessageBoxes();
    void realMessageBoxAnswers_data();
    void realMessageBoxAnswers();
    void fileDialogsAreConfiguredFromTheRequest();
    void realPickerShowsNamesWithoutADot();
    void pickedFolderPaths_data();
    void pickedFolderPaths();
    void helpAddressPointsAtTheContext();
    void helpPageCandidates_data();
    void helpPageCandidates();
    void desktopHelpOpensTheFirstPageFound_data();
    void desktopHelpOpensTheFirstPageFound();
    void desktopHelpTellsWhenNothingOpensThePage_data();
    void desktopHelpTellsWhenNothingOpensThePage();
    void everyDialogHasItsSectionInEveryHelpPage();
    void iconHoldsSixteenColourSmallImagesAndTrueColourLargeOnes();

private:
    // Made afresh for each test by init(); the help tests read the message boxes the fakes noted,
    // as m_fakes->boxes->shown.
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<testing::Fakes> m_fakes;
};

// Runs once before all tests, so the font substitutions are in place before any template font is
// resolved.
void DialogLayerTest::initTestCase() {
    InstallFontSubstitutions();
}

void DialogLayerTest::init() {
    // Resources are set ahead of the application and the fakes; the module path given here stands
    // until a help test replaces it with one under a temporary prefix.
    SetModuleResources(&kSampleResources);
    m_app = std::make_unique<CWinApp>();
    m_app->SetModulePath("/usr/bin/gen2");
    m_fakes = std::make_unique<testing::Fakes>(*m_app);
}

void DialogLayerTest::cleanup() {
    // Torn down in reverse: the fakes were built on the application, so they go first, and the
    // resources are cleared last.
    m_fakes.reset();
    m_app.reset();
    SetModuleResources(nullptr);
}

void DialogLayerTest::mulDivRoundsHalvesAway_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    // Worked numbers: 8*6/4 is exactly 12; 1*6/4 is 1.5, giving 2; 5*5/8 is 3.125, giving 3; 3*7/4
    // is 5.25, giving 5; -1*6/4 is -1.5, giving -2, away from zero; 2000000000*3 is 6000000000,
    // past the int range, so the product must be held wider before dividing by 4 to reach
    // 1500000000.
    QTest::newRow("exact") << 8 << 6 << 4 << 12;
    QTest::newRow("half up") << 1 << 6 << 4 << 2;
    QTest::newRow("below half down") << 5 << 5 << 8 << 3;
    QTest::newRow("above half up") << 3 << 7 << 4 << 5;
    QTest::newRow("negative half away") << -1 << 6 << 4 << -2;
    QTest::newRow("no overflow") << 2000000000 << 3 << 4 << 1500000000;
}

void DialogLayerTest::mulDivRoundsHalvesAway() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(a, b, c), expected);
}

void DialogLayerTest::templateFontIsAnInstalledJapaneseGothic() {
    // The template's face name must resolve to one of the two gothics accepted below; a failure
    // prints the family actually chosen.
    const QFont font = TemplateFont(DialogFont{9, "ＭＳ Ｐゴシック", 0, false, DEFAULT_CHARSET});
    const QFontInfo info(font);
    QVERIFY2(info.family() == QStringLiteral("IPAPGothic") ||
                 info.family() == QStringLiteral("Noto Sans CJK JP"),
             qPrintable(info.family()));
    const QFontMetrics metrics(font);
    // Half-width katakana, kanji, Latin and the backslash all from the one face: no boxes.
    for (const char32_t ch : {U'ｽ', U'ﾞ', U'生', U'A', U'\\', U'.'}) {
        // Each character's code is printed in hex if the face lacks it.
        QVERIFY2(metrics.inFontUcs4(ch), qPrintable(QString::number(ch, 16)));
    }
    // The width measure is the 52 letters, which differs from a CJK face's average width.
    const DialogBaseUnits units = BaseUnitsOf(font);
    // The vertical base unit is the font's line height; only the sign of the horizontal one is
    // checked, since it rests on measured widths.
    QVERIFY(units.x > 0);
    QCOMPARE(units.y, metrics.height());
}

// As the system's dialog manager makes no dialog of such a template, and says why on the log:
// never a label in the unknown control's place.
void DialogLayerTest::anUnknownWindowClassMakesNoDialog() {
    // Overrides init()'s resources for this test only; cleanup() resets them.
    SetModuleResources(&kUnknownClassResources);
    CDialog dialog(IDD_UNKNOWN_CLASS);
    const QRegularExpression reason(QStringLiteral("template 301: control 11 .*\"SCROLLBAR\""));
    // Each expected critical message is consumed once, so it is announced again before DoModal,
    // which logs the same reason for the same template.
    QTest::ignoreMessage(QtCriticalMsg, reason);
    QVERIFY(!dialog.Create());
    // A failed Create leaves no controls behind, not even the EDIT that came before the unknown
    // class.
    QCOMPARE(dialog.GetDlgItem(IDC_NAME), nullptr);
    QCOMPARE(dialog.GetDlgItem(IDC_NOTES), nullptr);
    QTest::ignoreMessage(QtCriticalMsg, reason);
    // -1 is DoModal's answer when the dialog cannot be made.
    QCOMPARE(dialog.DoModal(), -1);
}

void DialogLayerTest::templateBuildsEveryControlKind() {
    SampleDialog dialog;
    // Create builds the window and its controls; the window is shown only further down, where
    // focus and keys are tested.
    QVERIFY(dialog.Create());
    QCOMPARE(dialog.Window().windowTitle(), QStringLiteral("Sample"));
    auto* picture = qobject_cast<QLabel*>(dialog.GetDlgItem(IDC_PICTURE));
    if (picture == nullptr) {
        QFAIL("the picture is no label");
    }
    // The picture must be a label carrying a pixmap loaded from IDB_SAMPLE.
    QVERIFY(!picture->pixmap().isNull());
    // A picture takes its own size, whatever the template's nominal 20 x 20 units.
    QCOMPARE(picture->size(), picture->pixmap().deviceIndependentSize().toSize());
    // MapDialogRect turns the 20 x 20 units into pixels with the window's base units; the
    // picture's size must differ from that box.
    QVERIFY(picture->size() != MapDialogRect(dialog.Window().BaseUnits(), 4, 4, 20, 20).size());
    QVERIFY(qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_NAME)) != nullptr);
    QVERIFY(qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(IDC_NOTES)) != nullptr);
    QVERIFY(qobject_cast<QCheckBox*>(dialog.GetDlgItem(IDC_CHECK)) != nullptr);
    QVERIFY(!dialog.GetDlgItem(IDC_DISABLED)->isEnabled());
    // A button without WS_TABSTOP still takes focus by mouse but not by Tab.
    QCOMPARE(dialog.GetDlgItem(IDC_NO_TABSTOP)->focusPolicy(), Qt::ClickFocus);
    QVERIFY(dialog.GetDlgItem(999) == nullptr);
    // The help context is 0x20000 plus the template number: 0x20000 + 300 is 0x2012C.
    QCOMPARE(dialog.HelpContext(), 0x20000U + IDD_SAMPLE);

    // The window must be shown and active before focus and key clicks reach its controls.
    dialog.Window().show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog.Window()));
    // The first enabled tab stop has the focus; Tab skips the disabled and the non-stop.
    QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDC_NAME));
    // From the name edit, Tab reaches the notes, the check box, OK, and wraps back to the name,
    // skipping the picture, the disabled button and the non-stop button.
    const std::array order{IDC_NOTES, IDC_CHECK, IDOK, IDC_NAME};
    for (const int id : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), dialog.GetDlgItem(id));
    }
    // A button's click is a command with its number.
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_NO_TABSTOP))->click();
    // Only this click is recorded: the Tab presses before it issued no command.
    QCOMPARE(dialog.commands, std::vector<int>{IDC_NO_TABSTOP});
}

// The notes edit is multi-line but lacks ES_WANTRETURN, so Return must go to the default button:
// OnOK is counted once and no line break enters the edit.
void DialogLayerTest::enterWithoutWantReturnGoesToTheDefaultButton() {
    SampleDialog dialog;
    QVERIFY(dialog.Create());
    dialog.Window().show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog.Window()));
    dialog.GetDlgItem(IDC_NOTES)->setFocus();
    // setFocus may take effect only after events are processed, hence the retrying compare.
    QTRY_COMPARE(QApplication::focusWidget(), dialog.GetDlgItem(IDC_NOTES));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.oks, 1);
    QCOMPARE(qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(IDC_NOTES))->toPlainText(), QString());
}

// Member bytes against what the multi-line edit shows: CR LF becomes LF on the way in and must
// come back as CR LF, a missing final break stays missing, and Japanese UTF-8 passes unchanged.
void DialogLayerTest::dataExchange_data() {
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF lines") << QByteArray("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n");
    QTest::newRow("no final line break") << QByteArray("one\r\ntwo") << QStringLiteral("one\ntwo");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("Japanese in UTF-8")
        << QByteArray("ﾍｯﾀﾞ 生成\r\n") << QStringLiteral("ﾍｯﾀﾞ 生成\n");
}

void DialogLayerTest::dataExchange() {
    QFETCH(QByteArray, member);
    QFETCH(QString, shown);
    SampleDialog dialog;
    QVERIFY(dialog.Create());
    auto* notes = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(IDC_NOTES));
    auto* name = qobject_cast<QLineEdit*>(dialog.GetDlgItem(IDC_NAME));
    // The first exchange of the initialisation sent the empty members.
    QCOMPARE(name->text(), QString());

    // The notes from the row and a Japanese name go out with UpdateData(false).
    dialog.m_strNotes = member.toStdString();
    dialog.m_strName = "名前";
    dialog.UpdateData(false);
    QCOMPARE(notes->toPlainText(), shown);
    QCOMPARE(name->text(), QStringLiteral("名前"));

    // Stale values prove that UpdateData(true) overwrites the members from the controls; the notes
    // must come back byte for byte, CR LF included.
    dialog.m_strNotes = "stale";
    dialog.m_strName = "stale";
    dialog.UpdateData(true);
    QCOMPARE(QByteArray::fromStdString(dialog.m_strNotes), member);
    QCOMPARE(dialog.m_strName, std::string("名前"));
}

void DialogLayerTest::codecFollowsTheLocalesCharacterSet() {
    // Under the test's locale the codec is UTF-8; a named Shift_JIS codec gives one byte for the
    // half-width katakana and two for the kanji, three in all, and an unknown name falls back to
    // UTF-8.
    QCOMPARE(LocaleTextCodec().Name(), std::string("UTF-8"));
    const TextCodec shiftJis("SHIFT_JIS");
    QCOMPARE(shiftJis.FromUnicode(QStringLiteral("ｽ生")), std::string("\xBD\x90\xB6"));
    QCOMPARE(shiftJis.ToUnicode("\x95\x5C"), QStringLiteral("表"));
    QCOMPARE(TextCodec("NO-SUCH-CHARSET").Name(), std::string("UTF-8"));
}

// Per message-box type: the button texts in order, the icon, and the escape button's text, empty
// where Escape has no button. Each row's default is its first button.
void DialogLayerTest::builtMessageBoxes_data() {
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("escape");
    QTest::newRow("OK Cancel exclamation")
        << (MB_OKCANCEL | MB_ICONEXCLAMATION) << QStringList{"OK", "ｷｬﾝｾﾙ"}
        << int(QMessageBox::Warning) << QStringLiteral("ｷｬﾝｾﾙ");
    QTest::newRow("OK information") << (MB_OK | MB_ICONINFORMATION) << QStringList{"OK"}
                                    << int(QMessageBox::Information) << QStringLiteral("OK");
    QTest::newRow("Yes No has no escape")
        << (MB_YESNO | MB_ICONQUESTION) << QStringList{"はい(&Y)", "いいえ(&N)"}
        << int(QMessageBox::Question) << QString();
}

void DialogLayerTest::builtMessageBoxes() {
    QFETCH(unsigned, type);
    QFETCH(QStringList, buttons);
    QFETCH(int, icon);
    QFETCH(QString, escape);
    // The box is built but not shown, so it can be inspected without a modal loop; the second
    // field becomes the window title.
    const auto box = BuildMessageBox({nullptr, "gen2", "text", type});
    QCOMPARE(box->windowTitle(), QStringLiteral("gen2"));
    QCOMPARE(int(box->icon()), icon);
    QStringList texts;
    for (const QAbstractButton* button : box->buttons()) {
        texts << button->text();
    }
    QCOMPARE(texts, buttons);
    QCOMPARE(box->defaultButton()->text(), buttons.front());
    // A box without an escape button compares as an empty text.
    QCOMPARE(box->escapeButton() ? box->escapeButton()->text() : QString(), escape);
}

void DialogLayerTest::realMessageBoxAnswers_data() {
    QTest::addColumn<unsigned>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    // Enter takes the default, Escape the escape button; in an OK-only box Escape answers IDOK.
    QTest::newRow("Enter takes the first button") << MB_OKCANCEL << int(Qt::Key_Return) << IDOK;
    QTest::newRow("Escape cancels") << MB_OKCANCEL << int(Qt::Key_Escape) << IDCANCEL;
    QTest::newRow("Escape in an OK box is OK") << MB_OK << int(Qt::Key_Escape) << IDOK;
}

void DialogLayerTest::realMessageBoxAnswers() {
    QFETCH(unsigned, type);
    QFETCH(int, key);
    QFETCH(int, answer);
    // A real modal box, answered by a key as soon as it is up.
    QString seenTitle;
    bool sawBox = false;
    // Runs when a modal window with focus appears; anything that is not a message box is closed at
    // once so Present cannot wait forever, and the key goes to the box's focused button.
    const testing::WhenShown watcher(testing::ModalWithFocus, [&](QWidget& shown) {
        QWidget* modal = &shown;
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr) {
            modal->close();
            return;
        }
        sawBox = true;
        seenTitle = box->windowTitle();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    });
    QtMessageBoxPresenter presenter;
    // Present blocks in the box's own loop until the key closes it, then returns the chosen IDOK
    // or IDCANCEL.
    const int result = presenter.Present({nullptr, "gen2", "?", WithDefaultIcon(type)});
    QVERIFY(sawBox);
    QCOMPARE(seenTitle, QStringLiteral("gen2"));
    QCOMPARE(result, answer);
}

void DialogLayerTest::fileDialogsAreConfiguredFromTheRequest() {
    FileDialogRequest save{FileDialogRequest::Kind::Save, nullptr, "保存", "ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|",
                           OFN_HIDEREADONLY};
    // The filter is description|pattern| pairs: the dialog shows the description, while its file
    // model gets the pattern, with *.* turned into * so names without a dot are listed. Without
    // OFN_OVERWRITEPROMPT the overwrite question is off, and no default suffix is added.
    const auto saver = BuildFileDialog(save);
    QCOMPARE(saver->windowTitle(), QStringLiteral("保存"));
    QCOMPARE(saver->acceptMode(), QFileDialog::AcceptSave);
    QVERIFY(saver->testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(saver->testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(saver->defaultSuffix().isEmpty());
    QCOMPARE(saver->nameFilters(), QStringList{QStringLiteral("ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)")});
    QCOMPARE(saver->findChild<QFileSystemModel*>()->nameFilters(), QStringList{"*"});

    // Adding OFN_OVERWRITEPROMPT turns the overwrite question back on.
    save.flags |= OFN_OVERWRITEPROMPT;
    QVERIFY(!BuildFileDialog(save)->testOption(QFileDialog::DontConfirmOverwrite));

    // Several patterns joined by ';' reach the model as separate filters, and OFN_FILEMUSTEXIST
    // makes the open dialog accept only existing files.
    const auto opener =
        BuildFileDialog({FileDialogRequest::Kind::Open, nullptr, "", "Scripts|*.scr;*.txt|",
                         OFN_FILEMUSTEXIST | OFN_HIDEREADONLY});
    QCOMPARE(opener->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(opener->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(opener->findChild<QFileSystemModel*>()->nameFilters(),
             (QStringList{"*.scr", "*.txt"}));

    // A folder request with BIF_RETURNONLYFSDIRS picks folders and lists nothing else.
    const auto folder = BuildFileDialog({FileDialogRequest::Kind::Folder, nullptr,
                                         "処理対象ﾌｫﾙﾀﾞを選択", "", BIF_RETURNONLYFSDIRS});
    QCOMPARE(folder->fileMode(), QFileDialog::Directory);
    QVERIFY(folder->testOption(QFileDialog::ShowDirsOnly));
    QCOMPARE(folder->windowTitle(), QStringLiteral("処理対象ﾌｫﾙﾀﾞを選択"));
}

void DialogLayerTest::realPickerShowsNamesWithoutADot() {
    // Two files, one without a dot, under a *.* filter: both must be listed and the one without a
    // dot must be pickable.
    testing::TempDir dir;
    testing::WriteFile(dir / "plot", "x");
    testing::WriteFile(dir / "a.scr", "x");
    int listed = -1;
    bool sawPicker = false;
    // The picker runs modally inside Pick, so all work on it happens here, when it first shows
    // with focus.
    const testing::WhenShown watcher(testing::ModalWithFocus, [&](QWidget& shown) {
        QWidget* modal = &shown;
        auto* picker = qobject_cast<QFileDialog*>(modal);
        if (picker == nullptr) {
            modal->close();
            return;
        }
        sawPicker = true;
        // Whatever happens below, the picker does not stay up.
        const auto closeAfter = qScopeGuard([picker] {
            if (picker->isVisible()) {
                picker->reject();
            }
        });
        // Pointing the picker at the temporary folder starts the model's background listing.
        picker->setDirectory(Q(dir.Path()));
        auto* model = picker->findChild<QFileSystemModel*>();
        // The model lists in the background: wait, bounded, for both names.
        QTRY_COMPARE_WITH_TIMEOUT(model->rowCount(model->index(Q(dir.Path()))), 2, 10000);
        // Copied out so the count is checked after Pick returns; it stays -1 if the lambda stopped
        // before this line.
        listed = model->rowCount(model->index(Q(dir.Path())));
        // Typed into the name box and confirmed, as a person would.
        auto* name = picker->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        // The name box is found by its object name inside Qt's own non-native dialog, which
        // BuildFileDialog asks for.
        QVERIFY(name != nullptr);
        name->setText(QStringLiteral("plot"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    QtFilePickerService pickers;
    // The chosen path comes back as the folder joined with the typed name.
    const std::optional<std::string> chosen = pickers.Pick(
        {FileDialogRequest::Kind::Open, nullptr, "", "ｽｸﾘﾌﾟﾄﾌｧｲﾙ(*.*)|*.*|", OFN_FILEMUSTEXIST});
    QVERIFY(sawPicker);
    QCOMPARE(listed, 2);
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, dir / "plot");
}

void DialogLayerTest::pickedFolderPaths_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QByteArray>("expected");
    // Trailing slashes are dropped except when the path is the root, and non-Latin names come back
    // as UTF-8 bytes.
    QTest::newRow("plain") << QStringLiteral("/work/dwg") << QByteArray("/work/dwg");
    QTest::newRow("trailing slash") << QStringLiteral("/work/dwg/") << QByteArray("/work/dwg");
    QTest::newRow("root keeps its slash") << QStringLiteral("/") << QByteArray("/");
    QTest::newRow("Japanese as UTF-8") << QStringLiteral("/図面") << QByteArray("/図面");
}

void DialogLayerTest::pickedFolderPaths() {
    QFETCH(QString, chosen);
    QFETCH(QByteArray, expected);
    QCOMPARE(QByteArray::fromStdString(PickedPath(chosen, FileDialogRequest::Kind::Folder)),
             expected);
}

void DialogLayerTest::helpAddressPointsAtTheContext() {
    // The page becomes a local file URL and the context its fragment, in hex without a prefix:
    // 0x20066 gives context-20066.
    const QUrl url = HelpUrl("/opt/q/quillet.html", 0x20066);
    QCOMPARE(url.toLocalFile(), QStringLiteral("/opt/q/quillet.html"));
    QCOMPARE(url.fragment(), QStringLiteral("context-20066"));
}

void DialogLayerTest::helpPageCandidates_data() {
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QStringList>("candidates");
    // Each list starts with the file itself; when the file's folder has a parent, share/quillet/
    // under that parent follows with the same file name. /opt/q/bin/gen2.html has folder
    // /opt/q/bin and parent /opt/q, so the second candidate is /opt/q/share/quillet/gen2.html. A
    // file in the root or with no folder gets no second candidate.
    QTest::newRow("installed under a prefix")
        << "/usr/bin/quillet.html"
        << QStringList{"/usr/bin/quillet.html", "/usr/share/quillet/quillet.html"};
    QTest::newRow("a renamed program keeps its name")
        << "/opt/q/bin/gen2.html"
        << QStringList{"/opt/q/bin/gen2.html", "/opt/q/share/quillet/gen2.html"};
    QTest::newRow("a program in a top folder")
        << "/bin/quillet.html" << QStringList{"/bin/quillet.html", "/share/quillet/quillet.html"};
    QTest::newRow("a program in the root has no parent folder")
        << "/quillet.html" << QStringList{"/quillet.html"};
    QTest::newRow("a relative path without folders")
        << "quillet.html" << QStringList{"quillet.html"};
}

void DialogLayerTest::helpPageCandidates() {
    QFETCH(QString, helpFile);
    QFETCH(QStringList, candidates);
    QStringList actual;
    // Candidates are gathered into a QStringList so a mismatch prints both lists.
    for (const std::string& candidate : HelpPageCandidates(helpFile.toStdString())) {
        actual.append(QString::fromStdString(candidate));
    }
    QCOMPARE(actual, candidates);
}

void DialogLayerTest::desktopHelpOpensTheFirstPageFound_data() {
    // The pages present under a prefix whose program is bin/quillet, and the page opened
    // (empty: none, and the viewer reports that it could not start).
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QString>("opened");
    // With both pages present the one beside the program wins, as the first candidate; a folder
    // named like the page does not count as one.
    QTest::newRow("beside the program, as in the build tree")
        << QStringList{"bin/quillet.html"} << "bin/quillet.html";
    QTest::newRow("installed in the data folder")
        << QStringList{"share/quillet/quillet.html"} << "share/quillet/quillet.html";
    QTest::newRow("beside the program comes first")
        << QStringList{"share/quillet/quillet.html", "bin/quillet.html"} << "bin/quillet.html";
    QTest::newRow("missing") << QStringList{} << "";
    QTest::newRow("a folder in the page's place is no page")
        << QStringList{"bin/quillet.html/"} << "";
}

void DialogLayerTest::desktopHelpOpensTheFirstPageFound() {
    QFETCH(QStringList, pages);
    QFETCH(QString, opened);
    testing::TempDir prefix;
    // Both folders exist in every row, so only the pages decide which candidate is found; a row
    // ending in '/' makes a folder in the page's place.
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/quillet");
    for (const QString& page : pages) {
        if (page.endsWith('/')) {
            std::filesystem::create_directories(prefix / page.toStdString());
        } else {
            testing::WriteFile(prefix / page.toStdString(), "<html></html>");
        }
    }
    // The application's own help command with the real viewer; only the desktop's opener is a
    // stand-in, which notes the address it is given.
    testing::TempDir bin;
    const std::string noted = bin / "opened";
    WriteProgram(bin, "xdg-open", "printf '%s\\n' \"$1\" >>'" + noted + "'");
    const EnvironmentOverride path({{"PATH", bin.Path()}});
    // Module path prefix/bin/quillet makes the help page bin/quillet.html under the prefix, as the
    // rows expect.
    m_app->SetModulePath(prefix / "bin/quillet");
    m_app->SetHelpViewer(std::make_unique<DesktopHelpViewer>());
    // 0x20064 must appear as the fragment context-20064 of the opened address.
    m_app->WinHelp(0x20064);

    const auto& shown = m_fakes->boxes->shown;
    const bool noted_any = std::filesystem::exists(noted);
    // With no page, the opener must never run and the fakes must hold exactly one box with
    // kHelpLaunchFailed.
    if (opened.isEmpty()) {
        QVERIFY(!noted_any);
        QCOMPARE(shown.size(), 1U);
        QCOMPARE(shown[0].text, std::string(kHelpLaunchFailed));
        return;
    }
    QVERIFY(shown.empty());
    // The noted line is the file URL of the page found, with the context fragment and the newline
    // printf added.
    QCOMPARE(testing::ReadFile(noted),
             "file://" + prefix / opened.toStdString() + "#context-20064\n");
}

void DialogLayerTest::desktopHelpTellsWhenNothingOpensThePage_data() {
    // The desktop's opener (empty: none on PATH), how long it may take to fail, and whether the
    // page counts as opened. xdg-open ends with 3 when it finds nothing that opens the page, and
    // starts a browser itself, and waits for it, where no desktop of its own takes the page.
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("patience");
    QTest::addColumn<bool>("opened");
    // The sleep row has only 300 ms of patience: an opener still running when patience ends counts
    // as having opened the page.
    QTest::newRow("the opener took the page") << "exit 0" << 30000 << true;
    QTest::newRow("nothing opens the page")
        << "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3" << 30000 << false;
    QTest::newRow("the opener is killed") << "kill -KILL $$" << 30000 << false;
    QTest::newRow("the opener waits for the browser it started") << "exec sleep 3" << 300 << true;
    QTest::newRow("no opener on PATH") << "" << 30000 << false;
    QTest::newRow("the installed xdg-open on a desktop without a browser")
        << "exec /usr/bin/xdg-open \"$@\"" << 30000 << false;
}

void DialogLayerTest::desktopHelpTellsWhenNothingOpensThePage() {
    QFETCH(QString, opener);
    QFETCH(int, patience);
    QFETCH(bool, opened);
    // The last row runs the system's xdg-open and is skipped where that program is missing.
    if (opener.contains("/usr/bin/xdg-open") && !QFile::exists("/usr/bin/xdg-open")) {
        QSKIP("xdg-open is not installed (package xdg-utils, scripts/install-deps.sh)");
    }
    testing::TempDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    testing::WriteFile(prefix / "bin/quillet.html", "<html></html>");
    testing::TempDir bin;
    // With an empty opener no xdg-open is written, so none is on PATH.
    if (!opener.isEmpty()) {
        WriteProgram(bin, "xdg-open", opener.toStdString());
    }
    // Nothing of this machine's desktop: xdg-open finds a desktop or a browser through these
    // programs and variables; BROWSER names the one browser it may try.
    for (const char* probe : {"run-mailcap", "mimeopen", "dbus-send", "xprop"}) {
        // Each probe fails, so xdg-open finds no desktop tools here.
        WriteProgram(bin, probe, "exit 1");
    }
    // Without an opener of its own the folder is the whole PATH, where Qt looks for browsers.
    const std::string path = opener.isEmpty() ? bin.Path() : bin.Path() + ":/usr/bin:/bin";
    const EnvironmentOverride environment({{"PATH", path},
                                           {"BROWSER", "false"},
                                           {"DISPLAY", std::nullopt},
                                           {"WAYLAND_DISPLAY", std::nullopt},
                                           {"XDG_CURRENT_DESKTOP", std::nullopt},
                                           {"DESKTOP_SESSION", std::nullopt},
                                           {"KDE_FULL_SESSION", std::nullopt},
                                           {"GNOME_DESKTOP_SESSION_ID", std::nullopt},
                                           {"MATE_DESKTOP_SESSION_ID", std::nullopt},
                                           {"LXQT_SESSION_CONFIG", std::nullopt},
                                           {"XDG_DATA_HOME", bin.Path()},
                                           {"XDG_DATA_DIRS", bin.Path()}});
    m_app->SetModulePath(prefix / "bin/quillet");
    // The row's patience bounds how long the viewer waits on the opener.
    m_app->SetHelpViewer(std::make_unique<DesktopHelpViewer>(std::chrono::milliseconds(patience)));
    m_app->WinHelp(0x20066);

    const auto& shown = m_fakes->boxes->shown;
    // Success means no message box; failure means exactly one, with kHelpLaunchFailed.
    if (opened) {
        QVERIFY(shown.empty());
        return;
    }
    QCOMPARE(shown.size(), 1U);
    QCOMPARE(shown[0].text, std::string(kHelpLaunchFailed));
}

// For every form and both page families, each dialog's context must have an id="context-..."
// anchor in docs/<family><suffix>.html of the source tree.
void DialogLayerTest::everyDialogHasItsSectionInEveryHelpPage() {
    // F1 lands on the section of the dialog that holds the focus, in the page of the form and
    // system; a context without its section leaves the reader at the top of the page.
    const auto& dialogs = res::Resources().dialogs;
    QVERIFY(!dialogs.empty());
    for (const TextTable* form : texts::kForms) {
        for (const std::string_view system : {"help", "help-windows"}) {
            const std::filesystem::path path =
                std::filesystem::path(QUILLET_SOURCE_DIR) / "docs" /
                (std::string(system) + std::string(form->helpPageSuffix) + ".html");
            const std::string page = testing::ReadFile(path.string());
            // An empty read fails with the page's path named.
            QVERIFY2(!page.empty(), qPrintable(QString::fromStdString(path.string())));
            for (const DialogTemplate& dialog : dialogs) {
                const QUrl url =
                    HelpUrl(path.string(), HID_BASE_RESOURCE + static_cast<unsigned>(dialog.id));
                const std::string anchor = "id=\"" + url.fragment().toStdString() + "\"";
                QVERIFY2(page.find(anchor) != std::string::npos,
                         qPrintable(QString::fromStdString(path.string() + ": " + anchor)));
            }
        }
    }
}

void DialogLayerTest::iconHoldsSixteenColourSmallImagesAndTrueColourLargeOnes() {
    // LoadIcon reads from the module's resources, so the program's real ones are installed here;
    // cleanup() clears them.
    SetModuleResources(&res::Resources());
    const HICON icon = LoadIcon(IDI_APP_ICON);
    QVERIFY(icon != nullptr);
    // The sizes must come in this order: the two window sizes, 32 and 16, first, then 48 and 256.
    QCOMPARE(icon->availableSizes(), (QList<QSize>{{32, 32}, {16, 16}, {48, 48}, {256, 256}}));
    QImageReader reader(QStringLiteral(":/quillet/res/app_icon.ico"));
    QCOMPARE(reader.imageCount(), 4);
    for (int index = 0; index < reader.imageCount(); ++index) {
        QVERIFY(reader.jumpToImage(index));
        const QImage image = reader.read();
        // Only pixels with some opacity count as colours, so the transparent background adds none;
        // any alpha strictly between 0 and 255 marks blending.
        QSet<QRgb> colours;
        bool blended = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) != 0) {
                    colours.insert(pixel);
                }
                blended = blended || (qAlpha(pixel) != 0 && qAlpha(pixel) != 255);
            }
        }
        // The window's two sizes first, in 16 colours and a mask; the larger ones in 32 bits,
        // their edges blended into the background.
        const bool small = index < 2;
        // The small images need more than 2 and at most 16 colours and no blending; the large ones
        // more than 16 colours and some blending. Failures print the image index.
        QVERIFY2(small ? colours.size() > 2 && colours.size() <= 16 : colours.size() > 16,
                 qPrintable(QString::number(index)));
        QCOMPARE(blended, !small);
    }
}

// QTEST_MAIN creates the application and runs every slot; the moc include supplies the Q_OBJECT
// code of the class defined in this file.
QTEST_MAIN(DialogLayerTest)
#include "dialog_layer_test.moc"
