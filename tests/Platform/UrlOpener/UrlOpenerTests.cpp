#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "Platform/UrlOpener/RecordingUrlOpener.h"

#include <gtest/gtest.h>

using Platform::UrlOpener;

TEST(UrlOpener, OnlyWebAddressesWithAHostAreOpenable) {
    struct Case {
        const char *url;
        bool openable;
    };
    const Case cases[] = {
        {"https://apps.example.com/app/id1?mt=8&action=write-review", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"itms-apps://apps.example.com/app/id1", false},
        {"https:///no-host", false},
        {"relative/path", false},
        {"", false},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(UrlOpener::isOpenable(QUrl(QString::fromUtf8(testCase.url))), testCase.openable)
            << testCase.url;
    }
}

// Refused before the desktop is asked, so no handler of another kind is ever started.
TEST(UrlOpener, TheDesktopOpenerRefusesOtherSchemes) {
    Platform::DesktopUrlOpener opener;
    EXPECT_FALSE(opener.open(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(opener.open(QUrl(QStringLiteral("x-scheme-handler:run"))));
}

TEST(UrlOpener, TheRecordingOpenerStandsInWhileItLives) {
    UrlOpener *const before = &Platform::urlOpener();
    {
        Platform::RecordingUrlOpener recording;
        EXPECT_EQ(&Platform::urlOpener(), &recording);
        EXPECT_TRUE(Platform::urlOpener().open(QUrl(QStringLiteral("https://example.com/a"))));
        EXPECT_FALSE(Platform::urlOpener().open(QUrl(QStringLiteral("file:///tmp/x"))));
        EXPECT_EQ(recording.requested().size(), 2);
        EXPECT_EQ(recording.opened(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/a"))});
    }
    EXPECT_EQ(&Platform::urlOpener(), before);
}
