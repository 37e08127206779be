#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "Platform/UrlOpener/RecordingUrlOpener.h"
#include "tests/Support/RecordingProgram.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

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

// A mail link is one plain address and a subject and body at most: nothing in it can add a
// recipient, a header or an attachment, or be some other kind of address.
TEST(UrlOpener, AMailLinkIsOnePlainAddressWithSubjectAndBody) {
    struct Case {
        const char *url;
        bool mailLink;
    };
    const Case cases[] = {
        {"mailto:support@larkfen.com", true},
        {"mailto:support@larkfen.com?subject=Wheelwise%20Feedback&body=%0A%0AApp%20Version", true},
        {"MAILTO:a.b+c@mail.example.com?body=x", true},
        {"mailto:a@b.example?subject=one&subject=two", false},
        {"mailto:a@b.example?cc=c@d.example", false},
        {"mailto:a@b.example?attach=/etc/passwd", false},
        {"mailto:a@b.example,c@d.example", false},
        {"mailto:a%40b.example", false},
        {"mailto:no-address", false},
        {"mailto:a@b.example#part", false},
        {"mailto://a@b.example", false},
        {"https://b.example/?to=a@b.example", false},
        {"", false},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(UrlOpener::isMailLink(QUrl(QString::fromUtf8(testCase.url), QUrl::StrictMode)),
                  testCase.mailLink)
            << testCase.url;
    }
    // Web addresses and mail links stay apart.
    EXPECT_FALSE(UrlOpener::isOpenable(QUrl(QStringLiteral("mailto:a@b.example"))));
}

// The desktop's handler is started with the link as its one argument, exactly as encoded; a
// refused link starts nothing.
TEST(UrlOpener, TheDesktopHandsAMailLinkToXdgOpen) {
    const RecordingProgram xdgOpen("xdg-open", RecordingProgram::Path::only);
    Platform::DesktopUrlOpener opener;
    const char *const link =
        "mailto:support@larkfen.com?subject=Q%26A%20%3D%20%231&body=%0A$(touch%20x)";
    EXPECT_FALSE(opener.openMailLink(QUrl(QStringLiteral("mailto:a@b.example?cc=c@d.example"))));
    EXPECT_FALSE(opener.openMailLink(QUrl(QStringLiteral("https://example.com/"))));
    ASSERT_TRUE(opener.openMailLink(QUrl(QString::fromLatin1(link), QUrl::StrictMode)));
    for (int wait = 0; wait < 100 && xdgOpen.calls().empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(xdgOpen.calls(), (std::vector<std::vector<std::string>>{{link}}));
}

TEST(UrlOpener, WithoutXdgOpenAMailLinkFails) {
    const RecordingProgram nothing("", RecordingProgram::Path::only);
    Platform::DesktopUrlOpener opener;
    EXPECT_FALSE(opener.openMailLink(QUrl(QStringLiteral("mailto:a@b.example"))));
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
        EXPECT_TRUE(Platform::urlOpener().openMailLink(QUrl(QStringLiteral("mailto:a@b.example"))));
        EXPECT_FALSE(Platform::urlOpener().openMailLink(QUrl(QStringLiteral("https://b.example"))));
        recording.setHasMailHandler(false);
        EXPECT_FALSE(
            Platform::urlOpener().openMailLink(QUrl(QStringLiteral("mailto:c@d.example"))));
        EXPECT_EQ(recording.requested().size(), 5);
        EXPECT_EQ(recording.opened(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/a"))});
        EXPECT_EQ(recording.mailLinks(), QList<QUrl>{QUrl(QStringLiteral("mailto:a@b.example"))});
    }
    EXPECT_EQ(&Platform::urlOpener(), before);
}
