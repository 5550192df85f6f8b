// The least a Qt 6 dialog program does before its window is on the screen: the yardstick for
// the window's start-up in scripts/bench.sh. With --label the dialog also shows one line of
// text, so the font set-up that any dialog with text needs is part of the start-up too.
//   minimal_dialog [--label]
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QString>
#include <QVBoxLayout>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Minimal");
    if (QApplication::arguments().contains("--label")) {
        auto* layout = new QVBoxLayout(&dialog);  // owned by the dialog
        layout->addWidget(new QLabel(QString::fromUtf8("ｽｸﾘﾌﾟﾄ生成"), &dialog));
    }
    dialog.show();
    return QApplication::exec();
}
