#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char *argv[]) {
    // Set before the application exists: test discovery runs this binary outside ctest's
    // environment too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
