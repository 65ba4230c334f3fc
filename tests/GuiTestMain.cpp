// Entry point of the window tests: a QApplication for GoogleTest to run in.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // The tests always run headless, also when ctest lists them at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tilmera"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
