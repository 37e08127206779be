// The app killed (SIGKILL) in the middle of its automatic backup, then started again: it finds
// its folders the way a user's device would after a crash or a forced quit.

#include "Platform/Cloud/CloudAccounts.h"
#include "Zerezozu/Domain/Managers/BackupFiles.h"
#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/TemporaryFolder.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <array>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using ZerezozuCore::Option;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;

namespace {

constexpr std::size_t decisionCount = 20'000;

// A home with a large store, onboarded, sync off (the cloud's engine plays no part here).
struct Home {
    TemporaryFolder root{"wheelwise-backup-kill"};
    fs::path home = root.path() / "home";
    fs::path group = root.path() / "group";
    fs::path cloud = root.path() / "cloud";
    fs::path backups;

    Home() {
        fs::create_directories(home / "Documents");
        fs::create_directories(home / "Library" / "Preferences");
        fs::create_directories(group);
        const QByteArray preference =
            QByteArray(R"({"hasCompletedOnboarding":true,"iCloudSyncEnabled":false})").toBase64();
        std::ofstream(home / "Library" / "Preferences" / "com.larkfen.zerezozu.json")
            << R"({"com.larkfen.wheelwise.preference":{"data":")" << preference.toStdString()
            << "\"}}\n";

        std::vector<Zerezozu> list;
        list.reserve(decisionCount);
        for (std::size_t index = 0; index < decisionCount; ++index) {
            std::vector<Option> options;
            for (int option = 0; option < 6; ++option) {
                options.push_back(Option({.name = "Option " + std::to_string(index * 7 + option)}));
            }
            list.push_back(Zerezozu(
                {.name = "Decision " + std::to_string(index), .options = std::move(options)}));
        }
        UserData userData;
        userData.setZerezozuList(std::move(list));
        std::ofstream(home / "Documents" / "WheelwiseSession.plist")
            << ZerezozuCore::JsonEncoder().encode(userData);

        // The drive of the account the app will find signed in, made beforehand so that it
        // can be watched from the start.
        Platform::Cloud::CloudAccounts accounts(cloud);
        const std::optional<std::string> account = accounts.ensureLocalAccount();
        backups = accounts.accountFolder(account.value_or("")) / "Drive" / "Documents" / "Backups";
        fs::create_directories(backups);
    }

    fs::path temporary() const { return home / "tmp"; }

    std::vector<std::string> entries(const fs::path &folder) const {
        std::vector<std::string> names;
        std::error_code error;
        for (fs::directory_iterator it(folder, error), end; !error && it != end;
             it.increment(error)) {
            names.push_back(it->path().filename().string());
        }
        return names;
    }

    void start(QProcess &program) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WHEELWISE_HOME", QString::fromStdString(home.string()));
        environment.insert("WHEELWISE_APP_GROUP", QString::fromStdString(group.string()));
        environment.insert("WHEELWISE_CLOUD", QString::fromStdString(cloud.string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("WHEELWISE_TRACKING", "denied");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(WHEELWISE_APP_EXECUTABLE, {});
        ASSERT_TRUE(program.waitForStarted(10'000));
    }
};

// Waits until a file in `folder` whose name ends in `suffix` is written to (it holds bytes,
// the write under way), then kills `program` at once. False when that never happened.
bool killWhileWriting(QProcess &program, const fs::path &folder, std::string_view suffix) {
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watcher < 0 || inotify_add_watch(watcher, folder.c_str(), IN_MODIFY) < 0) {
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    bool killed = false;
    std::array<char, 64 * 1024> buffer{};
    while (!killed && waited.elapsed() < 90'000 && program.state() != QProcess::NotRunning) {
        pollfd ready{watcher, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) {
            program.readAll(); // keeps its output from filling the pipe
            continue;
        }
        const ssize_t length = ::read(watcher, buffer.data(), buffer.size());
        for (ssize_t offset = 0; offset < length && !killed;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer.data() + offset);
            const std::string name = event->len > 0 ? std::string(event->name) : std::string();
            if (name.ends_with(suffix)) {
                ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
                killed = true;
            }
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watcher);
    program.waitForFinished(10'000);
    return killed;
}

// Runs the app until its automatic backup is in place, then ends it as a session does.
std::string runUntilBackedUp(const Home &home) {
    QProcess program;
    home.start(program);
    std::string output;
    QElapsedTimer waited;
    waited.start();
    while (output.find("Backup created") == std::string::npos && waited.elapsed() < 90'000 &&
           program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(200);
        output += program.readAll().toStdString();
    }
    program.terminate();
    program.waitForFinished(20'000);
    output += program.readAll().toStdString();
    return output;
}

TEST(BackupKillTest, AKillMidBackupLeavesNothingBehindAndOnlyWholeArchives) {
    const struct {
        const char *where;
        bool inBackups;     // else in the temporary folder
        const char *suffix; // of the file being written when the kill comes
    } cases[] = {
        {"while the archive is exported", false, ".wwud.partial"},
        {"while it is copied into the backups", true, ""},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.where);
        const Home home;
        fs::create_directories(home.temporary());
        {
            QProcess program;
            home.start(program);
            ASSERT_TRUE(killWhileWriting(
                program, testCase.inBackups ? home.backups : home.temporary(), testCase.suffix))
                << "the backup was never seen being written";
        }
        // The kill left its partial file where it was writing, and nothing counted as a
        // backup.
        const std::vector<std::string> leftBehind =
            home.entries(testCase.inBackups ? home.backups : home.temporary());
        ASSERT_FALSE(leftBehind.empty());
        for (const std::string &name : home.entries(home.backups)) {
            EXPECT_FALSE(name.ends_with(".wwud")) << name << " is no whole backup";
        }

        const std::string output = runUntilBackedUp(home);
        ASSERT_NE(output.find("Backup created"), std::string::npos) << output;

        EXPECT_EQ(home.entries(home.temporary()), std::vector<std::string>{});
        const std::vector<std::string> kept = home.entries(home.backups);
        ASSERT_EQ(kept.size(), 1u) << "the restart's backup alone";
        for (const std::string &name : kept) {
            EXPECT_FALSE(BackupFiles::isPartialName(name)) << name;
            const ZerezozuDocumentContent content =
                ZerezozuDocumentContent::readArchive(home.backups / name);
            EXPECT_EQ(content.decisions.size(), decisionCount) << name;
        }
    }
}

} // namespace
