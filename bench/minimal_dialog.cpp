// The least a Qt 6 dialog program does before its window is on the screen: the yardstick for
// the window's start-up in scripts/bench.sh.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle("Minimal");
    dialog.show();
    return QApplication::exec();
}
