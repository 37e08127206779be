#include "Platform/Mail/MailComposer.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using Platform::Mail::MailComposer;
using Platform::Mail::MailMessage;
using Platform::Mail::MailResult;

namespace {

// A folder that is the whole PATH, holding (when asked) an xdg-email that writes each of its
// arguments, NUL-terminated, to a file and ends with the status in MAIL_TEST_STATUS.
class MailPath {
public:
    explicit MailPath(bool withProgram) {
        if (withProgram) {
            const std::filesystem::path script = m_folder.path() / "xdg-email";
            std::ofstream(script) << "#!/bin/sh\n"
                                     "for argument in \"$@\"; do printf '%s\\0' \"$argument\"; done"
                                     " > \"$MAIL_TEST_RECORD\"\n"
                                     "exit \"${MAIL_TEST_STATUS:-0}\"\n";
            std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        }
        m_environment.set("PATH", m_folder.path().string());
        m_environment.set("MAIL_TEST_RECORD", record().string());
    }

    std::filesystem::path record() const { return m_folder.path() / "arguments"; }
    std::filesystem::path folder() const { return m_folder.path(); }

    QStringList recordedArguments() const {
        QFile file(QString::fromStdString(record().string()));
        if (!file.open(QIODevice::ReadOnly)) {
            return {QStringLiteral("<not run>")};
        }
        QStringList arguments = QString::fromUtf8(file.readAll()).split(QChar(u'\0'));
        arguments.removeLast();
        return arguments;
    }

private:
    TemporaryFolder m_folder{"wheelwise-mail"};
    ScopedEnvironment m_environment;
};

} // namespace

// Every part of the message reaches the mail program as one argument of its own, as given:
// nothing is read by a shell on the way.
TEST(MailComposer, HandsTheMessageOverAsAnArgumentList) {
    struct Case {
        MailMessage message;
        QStringList expected;
    };
    const QString injected = QStringLiteral("$(touch injected); touch injected2 `touch injected3`");
    const Case cases[] = {
        {{{QStringLiteral("a@example.com")}, {}, {}, {}},
         {QStringLiteral("--utf8"), QStringLiteral("a@example.com")}},
        {{{QStringLiteral("a@example.com"), QStringLiteral("b@example.com")},
          QStringLiteral("Feedback: 反馈 & more"),
          QStringLiteral("Line one\nLine \"two\" 🎡"),
          {QStringLiteral("/tmp/with space/log archive.zip"), QStringLiteral("/tmp/b.wwud")}},
         {QStringLiteral("--utf8"), QStringLiteral("--subject"),
          QStringLiteral("Feedback: 反馈 & more"), QStringLiteral("--body"),
          QStringLiteral("Line one\nLine \"two\" 🎡"), QStringLiteral("--attach"),
          QStringLiteral("/tmp/with space/log archive.zip"), QStringLiteral("--attach"),
          QStringLiteral("/tmp/b.wwud"), QStringLiteral("a@example.com"),
          QStringLiteral("b@example.com")}},
        {{{}, injected, injected, {}},
         {QStringLiteral("--utf8"), QStringLiteral("--subject"), injected, QStringLiteral("--body"),
          injected}},
    };
    for (const Case &testCase : cases) {
        const MailPath path(true);
        EXPECT_TRUE(MailComposer::canSendMail());
        EXPECT_EQ(TaskAwait::await(MailComposer::send(testCase.message)), MailResult::HandedOver);
        EXPECT_EQ(path.recordedArguments(), testCase.expected);
        for (const char *name : {"injected", "injected2", "injected3"}) {
            EXPECT_FALSE(std::filesystem::exists(path.folder() / name));
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / name));
        }
    }
}

TEST(MailComposer, ReportsHandedOverOnlyForStatusZero) {
    const MailPath path(true);
    const MailMessage message{{QStringLiteral("a@example.com")}, {}, {}, {}};
    for (const auto &[status, expected] :
         {std::pair{"0", MailResult::HandedOver}, std::pair{"1", MailResult::Failed},
          std::pair{"3", MailResult::Failed}, std::pair{"4", MailResult::Failed}}) {
        const ScopedEnvironment exitStatus("MAIL_TEST_STATUS", status);
        EXPECT_EQ(TaskAwait::await(MailComposer::send(message)), expected) << status;
    }
}

TEST(MailComposer, WithoutXdgEmailThereIsNoMailClient) {
    const MailPath path(false);
    EXPECT_FALSE(MailComposer::canSendMail());
    EXPECT_EQ(TaskAwait::await(MailComposer::send({{QStringLiteral("a@example.com")}, {}, {}, {}})),
              MailResult::NoMailClient);
    EXPECT_FALSE(std::filesystem::exists(path.record()));
}

TEST(MailComposer, AProgramThatCannotStartFails) {
    const MailPath path(false);
    // Found on PATH, but not a program anything can run.
    const std::filesystem::path broken = path.folder() / "xdg-email";
    std::ofstream(broken) << "\x7f"
                             "ELF not really";
    std::filesystem::permissions(broken, std::filesystem::perms::owner_all);
    EXPECT_TRUE(MailComposer::canSendMail());
    EXPECT_EQ(TaskAwait::await(MailComposer::send({{QStringLiteral("a@example.com")}, {}, {}, {}})),
              MailResult::Failed);
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
