// The main dialog's system menu and the About box it leads to, driven as a person would: the
// real menu and the real modal box, answered from the event loop they run.
#include "ui/about_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/dialog_units.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/module.h"
#include "platform/qt/win_app.h"
#include "res/resource.h"
#include "support/dialog_fakes.h"
#include "support/modal.h"
#include "ui/generator_dlg.h"

using quillet::CAboutBox;
using quillet::CGeneratorDlg;
using quillet::testing::Fakes;
using quillet::testing::WhenShown;

namespace {

// Converts the program's UTF-8 texts to QString so they compare with Qt's strings. The size is
// passed along, so the view need not end in a null.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The finder that WhenShown polls for: the active modal window, but only when FromHandle maps it
// to a CAboutBox. Any other modal window yields nullptr, and the watcher keeps waiting.
QWidget* ActiveAboutBox() {
    QWidget* modal = QApplication::activeModalWidget();
    return dynamic_cast<CAboutBox*>(quillet::CDialogBase::FromHandle(modal)) != nullptr ? modal
                                                                                        : nullptr;
}

// The About box that a window shows.
CAboutBox& AboutBoxOf(QWidget& window) {
    // Throws instead of returning null, so the lambdas below can use the result as a reference.
    auto* box = dynamic_cast<CAboutBox*>(quillet::CDialogBase::FromHandle(&window));
    if (box == nullptr) {
        throw std::logic_error("the window is no About box");
    }
    return *box;
}

// The system menu shows as a pop-up, not as a modal window, so it is looked up through the active
// pop-up. qobject_cast gives nullptr for any pop-up that is no QMenu.
QWidget* ActiveMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// A box the test did not end: Escape's path, so a failing test cannot hang.
void CancelBox(QWidget& box) {
    static_cast<QDialog&>(box).reject();
}

void CloseMenu(QWidget& menu) {
    menu.close();
}

// Waits until the window is the active one and holds the keyboard focus.
void Activate(QWidget& window) {
    // The QTRY_ macros keep turning the event loop until the condition holds or they time out,
    // which gives a newly shown modal box time to take activation and focus. A failed wait returns
    // from Activate alone: the case is marked failed and the caller carries on.
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QTRY_VERIFY(window.isAncestorOf(QApplication::focusWidget()));
}

// Sent to the focused control, as a keyboard would.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Goes to whatever holds the focus at that moment, so callers wait with Activate first.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// One visible text of a window: a label's.
bool ShowsText(const QWidget& window, const QString& text) {
    // Matches a label's whole text exactly. Text split over two labels, or held in any other kind
    // of control, is not found.
    const auto labels = window.findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [&text](const QLabel* label) { return label->text() == text; });
}

}  // namespace

// Each private slot runs as one Qt Test case. init and cleanup wrap every case with a fresh
// application, fakes and shown main dialog, so no case sees another's state.
class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void systemMenuEndsWithTheAboutEntry();
    void noEntryWithoutItsText();
    void openings_data();
    void openings();
    void boxShowsItsTemplate();
    void systemCommands_data();
    void systemCommands();
    void closings_data();
    void closings();
    void helpKeyInTheBox();
    void versionBlock();

private:
    // A snapshot of the main dialog's four fields as shown, plus its four member strings joined
    // with '|'. Cases compare one taken before the box with one taken after, to show the box
    // changed nothing.
    struct Fields {
        QString baseScript;
        QString targetFolder;
        QString header;
        QString footer;
        std::string members;
        bool operator==(const Fields&) const = default;
    };
    [[nodiscard]] Fields MainFields() const;
    // Opens the About box through OnSysCommand and runs `act` on it.
    int RunBox(unsigned command, const std::function<void(QWidget&)>& act);

    std::unique_ptr<quillet::CWinApp> m_app;
    std::unique_ptr<Fakes> m_fakes;
    std::unique_ptr<CGeneratorDlg> m_dialog;
};

// Runs once before all cases. The resources must be installed before any dialog is created:
// noEntryWithoutItsText shows that the system menu is built from the string table installed at
// Create.
void AboutBoxTest::initTestCase() {
    quillet::SetModuleResources(&quillet::res::Resources());
    quillet::InstallFontSubstitutions();
}

void AboutBoxTest::init() {
    m_app = std::make_unique<quillet::CWinApp>();
    // From this module path the help call below is expected to go to "/opt/tools/gen2.html", as
    // helpKeyInTheBox checks.
    m_app->SetModulePath("/opt/tools/gen2.bin");
    m_fakes = std::make_unique<Fakes>(*m_app);
    m_dialog = std::make_unique<CGeneratorDlg>();
    m_app->m_pMainWnd = m_dialog.get();
    // A failed QVERIFY here returns from init, and the case is reported failed.
    QVERIFY(m_dialog->Create());
    m_dialog->Window().show();
    QVERIFY(QTest::qWaitForWindowActive(&m_dialog->Window()));
    // Every field holds something of the user's, so a change would show.
    quillet::SetWindowText(m_dialog->GetDlgItem(quillet::IDC_BASE_SCRIPT), "/home/u/plot.scr");
    quillet::SetWindowText(m_dialog->GetDlgItem(quillet::IDC_TARGET_FOLDER), "/home/u/図面");
    quillet::SetWindowText(m_dialog->GetDlgItem(quillet::IDC_HEADER), "CMDDIA 0\r\nﾍｯﾀﾞ\r\n");
    quillet::SetWindowText(m_dialog->GetDlgItem(quillet::IDC_FOOTER), "CMDDIA 1");
    // The member is set to a value that differs from the base script field's text, so MainFields
    // shows it if the box moves data between the fields and the members in either direction.
    m_dialog->m_strBaseScript = "member";
}

// Destroys in the reverse order of creation: the dialog first, then the fakes and the application
// it was made under. The resources are installed again because noEntryWithoutItsText points them
// at a local copy, and a failed check there returns before that case restores them itself.
void AboutBoxTest::cleanup() {
    m_dialog.reset();
    m_fakes.reset();
    m_app.reset();
    quillet::SetModuleResources(&quillet::res::Resources());
}

AboutBoxTest::Fields AboutBoxTest::MainFields() const {
    // The fields are either multi-line plain-text edits or single-line edits, so each is read
    // through whichever of the two it is.
    const auto text = [this](int id) {
        QWidget* item = m_dialog->GetDlgItem(id);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(item)) {
            return edit->toPlainText();
        }
        return qobject_cast<QLineEdit*>(item)->text();
    };
    return Fields{text(quillet::IDC_BASE_SCRIPT), text(quillet::IDC_TARGET_FOLDER),
                  text(quillet::IDC_HEADER), text(quillet::IDC_FOOTER),
                  m_dialog->m_strBaseScript + "|" + m_dialog->m_strTargetFolder + "|" +
                      m_dialog->m_strHeader + "|" + m_dialog->m_strFooter};
}

int AboutBoxTest::RunBox(unsigned command, const std::function<void(QWidget&)>& act) {
    // The watcher has to exist before OnSysCommand is called, because the box runs its own modal
    // event loop inside that call and the watcher's zero-interval timer fires from within it. The
    // watcher is destroyed when RunBox returns, so when no box opens it stops without using up its
    // turns.
    const WhenShown box(ActiveAboutBox, act, CancelBox);
    m_dialog->OnSysCommand(command, 0);
    return box.Seen();
}

void AboutBoxTest::systemMenuEndsWithTheAboutEntry() {
    quillet::CMenu* menu = m_dialog->GetSystemMenu(false);
    QVERIFY(menu != nullptr);
    // The standard close entry; a separator, Options and Preview; a separator and the About
    // entry.
    QCOMPARE(menu->GetMenuItemCount(), 6);
    QCOMPARE(menu->GetMenuItemID(0), quillet::SC_CLOSE);
    for (const int separator : {1, 4}) {
        QCOMPARE(menu->GetMenuState(separator), quillet::MF_SEPARATOR);
        QCOMPARE(menu->GetMenuItemID(separator), 0U);
    }
    QCOMPARE(menu->GetMenuItemID(2), quillet::IDM_OPTIONS);
    QCOMPARE(Q(menu->GetMenuString(2)), QStringLiteral("ｵﾌﾟｼｮﾝ(&O)..."));
    QCOMPARE(menu->GetMenuItemID(3), quillet::IDM_PREVIEW);
    QCOMPARE(Q(menu->GetMenuString(3)), QStringLiteral("ﾌﾟﾚﾋﾞｭｰ(&P)..."));
    QCOMPARE(menu->GetMenuState(5), quillet::MF_STRING);
    // systemCommands expects every command from 0x0010 to 0x001F to open the box, so the low four
    // bits of the entry's ID play no part.
    QCOMPARE(menu->GetMenuItemID(5), 0x0010U);
    QCOMPARE(Q(menu->GetMenuString(5)), QStringLiteral("About Quillet(&A)..."));
    // Reverting gives the standard menu back, without the entry.
    QVERIFY(m_dialog->GetSystemMenu(true) == nullptr);
    QCOMPARE(m_dialog->GetSystemMenu(false)->GetMenuItemCount(), 1);
}

void AboutBoxTest::noEntryWithoutItsText() {
    // The program's resources without the string table: neither separator nor entry.
    quillet::ModuleResources withoutStrings = quillet::res::Resources();
    // Only the string table is emptied; every other resource stays as the program has it.
    withoutStrings.strings = {};
    quillet::SetModuleResources(&withoutStrings);
    // A local dialog, separate from the one init shows, so that it is built under the stripped
    // resources.
    CGeneratorDlg dialog;
    QVERIFY(dialog.Create());
    quillet::CMenu* menu = dialog.GetSystemMenu(false);
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->GetMenuItemCount(), 1);
    QCOMPARE(menu->GetMenuItemID(0), quillet::SC_CLOSE);
    quillet::SetModuleResources(&quillet::res::Resources());
}

// Four ways to reach the system menu, each answered with A, which opens the box. The last row
// answers with C, the close entry's access key, which ends the main dialog instead.
void AboutBoxTest::openings_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("accessKey");
    QTest::addColumn<bool>("opensBox");
    QTest::newRow("right-click on the background, A") << "background" << int(Qt::Key_A) << true;
    QTest::newRow("right-click on a label, A") << "label" << int(Qt::Key_A) << true;
    QTest::newRow("Alt+Space, A") << "keys" << int(Qt::Key_A) << true;
    QTest::newRow("Alt+Space in the header, A") << "header" << int(Qt::Key_A) << true;
    QTest::newRow("Alt+Space, C closes") << "keys" << int(Qt::Key_C) << false;
}

void AboutBoxTest::openings() {
    QFETCH(QString, how);
    QFETCH(int, accessKey);
    QFETCH(bool, opensBox);
    const Fields before = MainFields();
    QStringList entries;
    // Records the entries as the menu shows them, then presses the access key from inside the
    // menu's own event loop.
    const WhenShown menu(
        ActiveMenu,
        [&entries, accessKey](QWidget& shown) {
            for (const QAction* action : shown.actions()) {
                entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
            }
            QTest::keyClick(&shown, static_cast<Qt::Key>(accessKey));
        },
        CloseMenu);
    // Both watchers are live at once. The box watcher acts only once the menu's A has opened the
    // box, and never does for the C row.
    const WhenShown box(
        ActiveAboutBox,
        [](QWidget& shown) {
            Activate(shown);
            Press(Qt::Key_Escape);
        },
        CancelBox);

    if (how == "background" || how == "label") {
        const QPoint point =
            how == "background"
                ? QPoint(2, 2)
                : m_dialog->GetDlgItem(quillet::IDC_HEADER_LABEL)->geometry().center();
        // The background point must hit no child, so that the click lands on the dialog itself;
        // the label point must hit one. This check confirms which case holds before clicking.
        QCOMPARE(m_dialog->Window().childAt(point) == nullptr, how == "background");
        QTest::mouseClick(m_dialog->Window().windowHandle(), Qt::RightButton, {}, point);
    } else {
        if (how == "header") {
            // Alt+Space pressed from inside an edit field must still open the system menu.
            m_dialog->GetDlgItem(quillet::IDC_HEADER)->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), m_dialog->GetDlgItem(quillet::IDC_HEADER));
        }
        Press(Qt::Key_Space, Qt::AltModifier);
    }
    QTRY_COMPARE(menu.Seen(), 1);
    QCOMPARE(entries.size(), 6);
    // startsWith lets the close entry carry more text after its label.
    QVERIFY(entries[0].startsWith(QStringLiteral("閉じる(&C)")));
    QCOMPARE(entries.mid(1),
             (QStringList{"-", "ｵﾌﾟｼｮﾝ(&O)...", "ﾌﾟﾚﾋﾞｭｰ(&P)...", "-", "About Quillet(&A)..."}));
    if (opensBox) {
        QTRY_COMPARE(box.Seen(), 1);
        QVERIFY(m_dialog->Window().isVisible());
        QCOMPARE(MainFields(), before);
    } else {
        // C ends the main dialog with IDCANCEL, and the About box never comes up.
        QTRY_VERIFY(!m_dialog->Window().isVisible());
        QCOMPARE(m_dialog->Window().result(), quillet::IDCANCEL);
        QCOMPARE(box.Seen(), 0);
    }
}

void AboutBoxTest::boxShowsItsTemplate() {
    const int seen = RunBox(quillet::IDM_ABOUT_BOX, [this](QWidget& shown) {
        CAboutBox& box = AboutBoxOf(shown);
        quillet::DialogWindow& window = box.Window();
        Activate(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quilletのﾊﾞｰｼﾞｮﾝ情報"));
        // The box is owned by the main dialog's window, not shown as a separate top-level window
        // of its own.
        QCOMPARE(window.parentWidget(), m_dialog->GetSafeHwnd());
        QVERIFY(ShowsText(window, QStringLiteral("Quillet 1.0")));
        const quillet::VersionResource* version = quillet::FindVersionResource();
        QVERIFY(version != nullptr);
        // strings[5] is LegalCopyright, in the key order that versionBlock checks.
        QVERIFY(ShowsText(window, Q(version->strings[5].value)));

        // Every text whole within its control: a line cut off at the right is a fault.
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                         qPrintable(label->text()));
            }
        }

        // "OK": where the template puts it, the default, the focus and the only tab stop.
        auto* ok = qobject_cast<QPushButton*>(box.GetDlgItem(quillet::IDOK));
        QVERIFY(ok != nullptr);
        // The template's rectangle in dialog units is converted with the box's own base units, so
        // the expected pixels follow the box's font.
        QCOMPARE(ok->geometry(), quillet::MapDialogRect(window.BaseUnits(), 153, 30, 43, 14));
        QVERIFY(ok->isDefault());
        QCOMPARE(QApplication::focusWidget(), ok);
        // Only OK takes the focus from Tab or a click; the labels and the picture take none, so
        // the Tab below leaves the focus on OK.
        for (const QWidget* child : window.findChildren<QWidget*>()) {
            QCOMPARE(child->focusPolicy() == Qt::StrongFocus, child == ok);
        }
        Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);

        // The picture at its own 91 x 55 pixels, not the template's 52 x 37 units.
        const auto labels = window.findChildren<QLabel*>();
        // The picture is the one label that holds a pixmap.
        const auto picture = std::find_if(labels.begin(), labels.end(), [](const QLabel* label) {
            return !label->pixmap().isNull();
        });
        QVERIFY(picture != labels.end());
        QCOMPARE((*picture)->pixmap().size(), QSize(91, 55));
        QCOMPARE((*picture)->size(), QSize(91, 55));
        // Only the position comes from the template's 7, 7 units; the 1 x 1 rectangle is mapped
        // just for its top-left corner.
        QCOMPARE((*picture)->pos(),
                 quillet::MapDialogRect(window.BaseUnits(), 7, 7, 1, 1).topLeft());

        // Centred over the main dialog, give or take the rounding of odd sizes.
        const QPoint offset = window.geometry().center() - m_dialog->Window().geometry().center();
        QVERIFY2(std::abs(offset.x()) <= 2 && std::abs(offset.y()) <= 2,
                 qPrintable(QStringLiteral("off by %1, %2").arg(offset.x()).arg(offset.y())));
        // Return triggers the default OK and closes the box, so WhenShown finds nothing left to
        // close.
        Press(Qt::Key_Return);
    });
    QCOMPARE(seen, 1);
}

void AboutBoxTest::systemCommands_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("opensBox");
    QTest::addColumn<bool>("endsDialog");
    // Rows are named by their command in hex, such as "0x001a".
    for (unsigned command = 0x0010; command <= 0x001F; ++command) {
        QTest::addRow("0x%04x", command) << command << true << false;
    }
    // The rows expect that 0x0000 and 0x0020, just outside the range, and 0x0110, which shares its
    // low bits, open nothing. 0xF010 leaves the dialog alone, while both 0xF060 and 0xF063 end it,
    // so close is recognised whatever its low four bits are.
    QTest::newRow("0x0000") << 0x0000U << false << false;
    QTest::newRow("0x0020") << 0x0020U << false << false;
    QTest::newRow("0x0110") << 0x0110U << false << false;
    QTest::newRow("move 0xF010") << 0xF010U << false << false;
    QTest::newRow("close 0xF060") << 0xF060U << false << true;
    QTest::newRow("close 0xF063") << 0xF063U << false << true;
}

void AboutBoxTest::systemCommands() {
    QFETCH(unsigned, command);
    QFETCH(bool, opensBox);
    QFETCH(bool, endsDialog);
    const int seen = RunBox(command, [](QWidget& shown) {
        Activate(shown);
        Press(Qt::Key_Escape);
    });
    QCOMPARE(seen, opensBox ? 1 : 0);
    // Every command that does not end the dialog must leave it on screen, including those that
    // opened the box.
    QCOMPARE(m_dialog->Window().isVisible(), !endsDialog);
    if (endsDialog) {
        QCOMPARE(m_dialog->Window().result(), quillet::IDCANCEL);
    }
}

void AboutBoxTest::closings_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK clicked") << "click" << int(quillet::IDOK);
    QTest::newRow("Enter") << "enter" << int(quillet::IDOK);
    QTest::newRow("Escape") << "escape" << int(quillet::IDCANCEL);
    QTest::newRow("close box") << "close" << int(quillet::IDCANCEL);
}

void AboutBoxTest::closings() {
    QFETCH(QString, how);
    QFETCH(int, result);
    const Fields before = MainFields();
    // Filled inside the box's own loop, because the result is read from the box window while it
    // still exists.
    int ended = 0;
    const int seen = RunBox(quillet::IDM_ABOUT_BOX, [&how, &ended](QWidget& shown) {
        CAboutBox& box = AboutBoxOf(shown);
        quillet::DialogWindow& window = box.Window();
        Activate(window);
        if (how == "click") {
            QTest::mouseClick(box.GetDlgItem(quillet::IDOK), Qt::LeftButton);
        } else if (how == "enter") {
            Press(Qt::Key_Return);
        } else if (how == "escape") {
            Press(Qt::Key_Escape);
        } else {
            window.close();
        }
        QVERIFY(!window.isVisible());
        ended = window.result();
    });
    QCOMPARE(seen, 1);
    QCOMPARE(ended, result);
    QVERIFY(m_dialog->Window().isVisible());
    // The main dialog's result stays 0: closing the box, by any of the four ways, must not end the
    // dialog.
    QCOMPARE(m_dialog->Window().result(), 0);
    QCOMPARE(MainFields(), before);
    // No message box may come up on the way in or out.
    QVERIFY(m_fakes->boxes->shown.empty());
}

void AboutBoxTest::helpKeyInTheBox() {
    const int seen = RunBox(quillet::IDM_ABOUT_BOX, [](QWidget& shown) {
        Activate(shown);
        Press(Qt::Key_F1);
        // F1 asks for help and must leave the box open, so Escape is still needed to close it.
        QVERIFY(shown.isVisible());
        Press(Qt::Key_Escape);
    });
    QCOMPARE(seen, 1);
    // Exactly one help call, from the F1 pressed inside the box.
    QCOMPARE(m_fakes->help->calls.size(), 1U);
    QCOMPARE(m_fakes->help->calls[0].first, std::string("/opt/tools/gen2.html"));
    QCOMPARE(m_fakes->help->calls[0].second, 0x20064U);
}

void AboutBoxTest::versionBlock() {
    const quillet::VersionResource* version = quillet::FindVersionResource();
    QVERIFY(version != nullptr);
    const std::array<std::uint16_t, 4> one{1, 0, 0, 0};
    QCOMPARE(version->fileVersion, one);
    QCOMPARE(version->productVersion, one);
    QCOMPARE(version->fileFlagsMask, 0x3FU);
    QCOMPARE(version->fileFlags, 0U);
    QCOMPARE(version->fileOS, 4U);
    QCOMPARE(version->fileType, 1U);
    // The block name must agree with the translation below: 0411 is 0x0411, and 04b0 is 0x04B0,
    // which is 1200.
    QCOMPARE(Q(version->stringBlock), QStringLiteral("041104b0"));
    QCOMPARE(version->translationLanguage, 0x0411);
    QCOMPARE(version->translationCodePage, 1200);

    // The keys in their order; the values that are fixed, and the maker's two non-empty.
    const std::vector<std::pair<QString, QString>> fixed{
        {"Comments", ""},
        {"CompanyName", "*"},
        {"FileDescription", "Quillet ｱﾌﾟﾘｹｰｼｮﾝ"},
        {"FileVersion", "1, 0, 0, 0"},
        {"InternalName", "Quillet"},
        {"LegalCopyright", "*"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Quillet.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Quillet ｱﾌﾟﾘｹｰｼｮﾝ"},
        {"ProductVersion", "1, 0, 0, 0"},
        {"SpecialBuild", ""},
    };
    QCOMPARE(version->strings.size(), fixed.size());
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const auto& [key, value] = fixed[i];
        QCOMPARE(Q(version->strings[i].key), key);
        // A "*" marks a value that is checked only for being non-empty.
        if (value == "*") {
            QVERIFY(!version->strings[i].value.empty());
        } else {
            QCOMPARE(Q(version->strings[i].value), value);
        }
    }
    // The copyright line names the maker and a year.
    const QString copyright = Q(version->strings[5].value);
    QVERIFY(copyright.contains(Q(version->strings[1].value)));
    // \b20\d\d\b matches a four-digit year from 2000 to 2099 that stands alone as a word.
    QVERIFY(copyright.contains(QRegularExpression(QStringLiteral("\\b20\\d\\d\\b"))));
}

// Creates the QApplication that the widgets need and runs every private slot of AboutBoxTest as a
// case. The moc include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
