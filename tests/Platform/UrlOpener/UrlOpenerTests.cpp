#include "Platform/UrlOpener/DesktopUrlOpener.h"
#include "Platform/UrlOpener/RecordingUrlOpener.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/RecordingProgram.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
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
    EXPECT_FALSE(TaskAwait::await(
        opener.openMailLink(QUrl(QStringLiteral("mailto:a@b.example?cc=c@d.example")))));
    EXPECT_FALSE(
        TaskAwait::await(opener.openMailLink(QUrl(QStringLiteral("https://example.com/")))));
    EXPECT_TRUE(
        TaskAwait::await(opener.openMailLink(QUrl(QString::fromLatin1(link), QUrl::StrictMode))));
    EXPECT_EQ(xdgOpen.calls(), (std::vector<std::vector<std::string>>{{link}}));
}

// Whether a link opened is xdg-open's verdict, not whether it started: on a desktop with no
// program for the link it ends with an error (3, 4), and the link did not open. A missing
// xdg-open fails the same way. Web addresses and mail links alike.
TEST(UrlOpener, ALinkOpensOnlyWhenXdgOpenFindsAProgramForIt) {
    const RecordingProgram xdgOpen("xdg-open", RecordingProgram::Path::only);
    Platform::DesktopUrlOpener opener;
    const QUrl page(QStringLiteral("https://wheelwise.larkfen.com/faq?q=a%20b"));
    const QUrl mail(QStringLiteral("mailto:a@b.example"));
    struct Case {
        int status;
        bool opened;
    };
    for (const Case &c : {Case{0, true}, Case{3, false}, Case{4, false}, Case{1, false}}) {
        xdgOpen.setExitStatus(c.status);
        EXPECT_EQ(TaskAwait::await(opener.open(page)), c.opened) << c.status;
        EXPECT_EQ(TaskAwait::await(opener.openMailLink(mail)), c.opened) << c.status;
    }
    const std::vector<std::string> pageCall{"https://wheelwise.larkfen.com/faq?q=a%20b"};
    const std::vector<std::string> mailCall{"mailto:a@b.example"};
    EXPECT_EQ(xdgOpen.calls().size(), 8U);
    EXPECT_EQ(xdgOpen.calls().front(), pageCall);
    EXPECT_EQ(xdgOpen.calls().back(), mailCall);

    const RecordingProgram nothing("", RecordingProgram::Path::only);
    EXPECT_FALSE(TaskAwait::await(opener.open(page)));
    EXPECT_FALSE(TaskAwait::await(opener.openMailLink(mail)));
}

// A desktop without a session helper runs the handler in xdg-open's own foreground: still
// running after the opener's patience, it has taken the link. The main loop runs on while the
// opener waits, and the running xdg-open is left alone.
TEST(UrlOpener, AnXdgOpenStillAtWorkHasTakenTheLink) {
    const RecordingProgram folder("", RecordingProgram::Path::only);
    const std::filesystem::path script = folder.folder() / "xdg-open";
    std::ofstream(script) << "#!/bin/sh\nexec /bin/sleep 5\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    Platform::DesktopUrlOpener opener(std::chrono::milliseconds(300));
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    ticking.start(20);
    EXPECT_TRUE(TaskAwait::await(opener.open(QUrl(QStringLiteral("https://example.com/")))));
    EXPECT_GT(ticks, 5) << "the main loop ran while the opener waited";
    const QList<QProcess *> running = QCoreApplication::instance()->findChildren<QProcess *>();
    ASSERT_EQ(running.size(), 1);
    EXPECT_EQ(running.front()->state(), QProcess::Running);
    running.front()->kill();
    running.front()->waitForFinished();
}

// Refused before the desktop is asked, so no handler of another kind is ever started.
TEST(UrlOpener, TheDesktopOpenerRefusesOtherSchemes) {
    const RecordingProgram xdgOpen("xdg-open", RecordingProgram::Path::only);
    Platform::DesktopUrlOpener opener;
    EXPECT_FALSE(TaskAwait::await(opener.open(QUrl(QStringLiteral("file:///etc/passwd")))));
    EXPECT_FALSE(TaskAwait::await(opener.open(QUrl(QStringLiteral("x-scheme-handler:run")))));
    EXPECT_TRUE(xdgOpen.calls().empty());
}

TEST(UrlOpener, TheRecordingOpenerStandsInWhileItLives) {
    UrlOpener *const before = &Platform::urlOpener();
    {
        Platform::RecordingUrlOpener recording;
        EXPECT_EQ(&Platform::urlOpener(), &recording);
        const auto open = [](const char *url) {
            return TaskAwait::await(Platform::urlOpener().open(QUrl(QString::fromLatin1(url))));
        };
        const auto openMail = [](const char *url) {
            return TaskAwait::await(
                Platform::urlOpener().openMailLink(QUrl(QString::fromLatin1(url))));
        };
        EXPECT_TRUE(open("https://example.com/a"));
        EXPECT_FALSE(open("file:///tmp/x"));
        EXPECT_TRUE(openMail("mailto:a@b.example"));
        EXPECT_FALSE(openMail("https://b.example"));
        recording.setHasMailHandler(false);
        EXPECT_FALSE(openMail("mailto:c@d.example"));
        recording.setHasBrowser(false);
        EXPECT_FALSE(open("https://example.com/b"));
        EXPECT_EQ(recording.requested().size(), 6);
        EXPECT_EQ(recording.opened(), QList<QUrl>{QUrl(QStringLiteral("https://example.com/a"))});
        EXPECT_EQ(recording.mailLinks(), QList<QUrl>{QUrl(QStringLiteral("mailto:a@b.example"))});
    }
    EXPECT_EQ(&Platform::urlOpener(), before);
}

int main(int argc, char *argv[]) {
    // The opener waits for xdg-open on the event loop.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
