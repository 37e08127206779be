#include "Platform/Mail/MailComposer.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/RecordingProgram.h"

#include <QCoreApplication>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using Platform::Mail::MailComposer;
using Platform::Mail::MailMessage;
using Platform::Mail::MailResult;

namespace {

// Converts from UTF-8, so recorded Chinese text and emoji compare equal to the QString literals.
QStringList qtList(const std::vector<std::string> &arguments) {
    QStringList list;
    for (const std::string &argument : arguments) {
        list.append(QString::fromStdString(argument));
    }
    return list;
}

// The arguments of the one call the program got.
QStringList onlyCall(const RecordingProgram &program) {
    // A wrong number of calls gives a list that matches no expected one, so the caller's
    // comparison fails and prints the marker rather than reading a call that is not there.
    const auto calls = program.calls();
    return calls.size() == 1 ? qtList(calls.front())
                             : QStringList{QStringLiteral("<not one call>")};
}

} // namespace

// Every part of the message reaches the mail program as one argument of its own, as given:
// nothing is read by a shell on the way.
TEST(MailComposer, HandsTheMessageOverAsAnArgumentList) {
    struct Case {
        MailMessage message;
        QStringList expected;
    };
    // Holds three forms that a shell would run: a $( ) substitution, a command after a semicolon,
    // and backticks. Handed over as plain arguments they stay text.
    const QString injected = QStringLiteral("$(touch injected); touch injected2 `touch injected3`");
    // The expected lists fix the layout: an empty subject or body leaves out its option
    // altogether, each attachment gets an --attach of its own, and the recipients come last. The
    // third case has no recipient, so its list ends with the body.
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
        // Made anew for each case, so its record starts empty and exactly one call is expected.
        const RecordingProgram program("xdg-email", RecordingProgram::Path::only);
        EXPECT_TRUE(MailComposer::canSendMail());
        EXPECT_EQ(TaskAwait::await(MailComposer::send(testCase.message)), MailResult::HandedOver);
        EXPECT_EQ(onlyCall(program), testCase.expected);
        // The names in the injected text are relative, so both the program's folder and the
        // working directory of the test are looked at.
        for (const char *name : {"injected", "injected2", "injected3"}) {
            EXPECT_FALSE(std::filesystem::exists(program.folder() / name));
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / name));
        }
    }
}

// Statuses 1, 3 and 4 give the same result; the code of the failure is not passed on to the
// caller.
TEST(MailComposer, ReportsHandedOverOnlyForStatusZero) {
    const RecordingProgram program("xdg-email", RecordingProgram::Path::only);
    const MailMessage message{{QStringLiteral("a@example.com")}, {}, {}, {}};
    for (const auto &[status, expected] :
         {std::pair{0, MailResult::HandedOver}, std::pair{1, MailResult::Failed},
          std::pair{3, MailResult::Failed}, std::pair{4, MailResult::Failed}}) {
        program.setExitStatus(status);
        EXPECT_EQ(TaskAwait::await(MailComposer::send(message)), expected) << status;
    }
}

TEST(MailComposer, WithoutXdgEmailThereIsNoMailClient) {
    // An empty name leaves the folder without an xdg-email, and PATH is narrowed to that folder,
    // so a copy installed on the machine is not found.
    const RecordingProgram nothing("", RecordingProgram::Path::only);
    EXPECT_FALSE(MailComposer::canSendMail());
    EXPECT_EQ(TaskAwait::await(MailComposer::send({{QStringLiteral("a@example.com")}, {}, {}, {}})),
              MailResult::NoMailClient);
}

TEST(MailComposer, AProgramThatCannotStartFails) {
    const RecordingProgram nothing("", RecordingProgram::Path::only);
    // Found on PATH, but not a program anything can run.
    const std::filesystem::path broken = nothing.folder() / "xdg-email";
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x7f escape. The temporary stream closes the file at the end of the statement, before
    // anything tries to run it.
    std::ofstream(broken) << "\x7f"
                             "ELF not really";
    // The execute permission is what makes the lookup accept the file, so the failure comes at the
    // start of the program: canSendMail is true and send still fails.
    std::filesystem::permissions(broken, std::filesystem::perms::owner_all);
    EXPECT_TRUE(MailComposer::canSendMail());
    EXPECT_EQ(TaskAwait::await(MailComposer::send({{QStringLiteral("a@example.com")}, {}, {}, {}})),
              MailResult::Failed);
}

// Replaces the test library's own main so that one QCoreApplication exists while the tests run, as
// Qt's event loop needs it. It keeps a reference to argc, which stays valid until main returns.
int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
