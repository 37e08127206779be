#include "Platform/Clipboard/Clipboard.h"
#include "Platform/Clipboard/RecordingClipboard.h"
#include "Platform/Clipboard/SystemClipboard.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using Platform::RecordingClipboard;

TEST(ClipboardTest, SystemClipboardRoundTripsText) {
    Platform::SystemClipboard system;
    system.setString(QStringLiteral("Pizza 🍕"));
    EXPECT_EQ(system.string(), QStringLiteral("Pizza 🍕"));
}

TEST(ClipboardTest, RecordingClipboardIsInstalledForItsLifetime) {
    Platform::Clipboard *before = &Platform::clipboard();
    {
        RecordingClipboard recording;
        EXPECT_EQ(&Platform::clipboard(), &recording);
        EXPECT_EQ(recording.string(), std::nullopt);
        Platform::clipboard().setString(QStringLiteral("one"));
        Platform::clipboard().setString(QStringLiteral("two"));
        EXPECT_EQ(recording.written(), (std::vector<QString>{"one", "two"}));
        EXPECT_EQ(recording.string(), QStringLiteral("two"));
        {
            RecordingClipboard inner;
            EXPECT_EQ(&Platform::clipboard(), &inner);
        }
        EXPECT_EQ(&Platform::clipboard(), &recording);
    }
    EXPECT_EQ(&Platform::clipboard(), before);
}

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
