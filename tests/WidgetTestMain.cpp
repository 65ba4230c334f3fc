// Entry point of the drawing-layer and counter-control tests: a QApplication
// for GoogleTest to run in.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Headless always, also when ctest lists the tests at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
