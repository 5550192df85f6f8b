// The main of the GoogleTest suites that build Qt widgets: the application object first, on the
// platform the environment names (the tests set the offscreen one).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
