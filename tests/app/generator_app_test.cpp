// The application object: the dialog runs modally inside InitInstance, and the program ends
// when it ends.
#include "app/generator_app.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

#include "core/prompter.h"
#include "support/modal.h"
#include "ui/generator_dlg.h"

class GeneratorAppTest : public QObject {
    Q_OBJECT

private slots:
    void escapeEndsTheProgram_data();
    void escapeEndsTheProgram();
};

// Key 0 stands for closing the dialog's window directly, as its close box does, instead of
// pressing a key.
void GeneratorAppTest::escapeEndsTheProgram_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("close box") << 0;
}

void GeneratorAppTest::escapeEndsTheProgram() {
    QFETCH(int, key);
    quillet::CGeneratorApp app;
    QString caption;
    bool wasMainWindow = false;
    const quillet::testing::WhenShown watcher(
        quillet::testing::ModalWithFocus, [&](QWidget& shown) {
            QWidget* modal = &shown;
            auto* dialog =
                dynamic_cast<quillet::CGeneratorDlg*>(quillet::CDialogBase::FromHandle(modal));
            if (dialog == nullptr) {
                if (modal != nullptr) {
                    modal->close();
                }
                return;
            }
            caption = modal->windowTitle();
            // Taken while the dialog runs: the application's main window must be this dialog.
            wasMainWindow = app.m_pMainWnd == dialog;
            if (key == 0) {
                modal->close();
            } else {
                QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            }
        });
    // False once the modal dialog has ended, and by then m_pMainWnd is cleared again.
    QVERIFY(!app.InitInstance());
    QCOMPARE(caption, QStringLiteral("Quillet"));
    QVERIFY(wasMainWindow);
    QVERIFY(app.m_pMainWnd == nullptr);
    QCOMPARE(app.ExitInstance(), 0);
    // Either no top-level widget is left, or the first one is hidden.
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            !QApplication::topLevelWidgets().front()->isVisible());
}

QTEST_MAIN(GeneratorAppTest)
#include "generator_app_test.moc"
