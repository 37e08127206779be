#include "Platform/Clipboard/RecordingClipboard.h"
#include "Platform/ShareSheet/ActivityError.h"
#include "Platform/ShareSheet/ActivityType.h"
#include "Platform/ShareSheet/ActivityViewController.h"
#include "Platform/ShareSheet/FileNames.h"
#include "Platform/ShareSheet/PrivateShareFolder.h"
#include "Platform/ShareSheet/RecordingExternalOpener.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Platform::ShareSheet;
namespace Type = Platform::ShareSheet::SystemActivityType;

namespace {

QString text(const char *utf8) {
    return QString::fromUtf8(utf8);
}

// A source that gives a file for the save activity, a link for the others, and counts.
class FileAndLinkSource final : public ActivityItemSource {
public:
    FileAndLinkSource(QString file, QUrl link)
        : m_file(std::move(file))
        , m_link(std::move(link)) {}
    ActivityValue placeholderItem() const override { return QStringLiteral("name"); }
    std::optional<ActivityValue> item(const QString &activityType) override {
        asked.append(activityType);
        if (activityType == Type::addToiCloudDrive) {
            return QUrl::fromLocalFile(m_file);
        }
        return m_link;
    }
    std::optional<QString> subject(const QString &) const override {
        return QStringLiteral("The subject");
    }
    QStringList asked;

private:
    QString m_file;
    QUrl m_link;
};

class CountingActivity final : public Activity {
public:
    QString activityType() const override { return QStringLiteral("test.Count"); }
    QString title() const override { return QStringLiteral("Count"); }
    QString imageName() const override { return QStringLiteral("link"); }
    void prepare(const std::vector<ActivityValue> &items) override { prepared = items; }
    bool perform() override { return true; }
    std::vector<ActivityValue> prepared;
};

struct Ending {
    int count = 0;
    std::optional<QString> type;
    bool completed = false;
    std::optional<ActivityError::Code> error;
};

void follow(ActivityViewController &sheet, Ending &ending) {
    sheet.setCompletion([&ending](std::optional<QString> type, bool completed,
                                  std::vector<ActivityValue>, std::exception_ptr error) {
        ++ending.count;
        ending.type = std::move(type);
        ending.completed = completed;
        if (error) {
            try {
                std::rethrow_exception(error);
            } catch (const ActivityError &failure) {
                ending.error = failure.code();
            }
        }
    });
}

QStringList typesOf(const ActivityViewController &sheet) {
    QStringList types;
    for (const auto &entry : sheet.activities()) {
        types << entry.activityType;
    }
    return types;
}

class ShareSheetTest : public ::testing::Test {
protected:
    ShareSheetTest() {
        // No mail program unless a test puts one there; xdg-mime is never reached (the
        // recording opener answers).
        m_environment.set("PATH", m_bin.path().string());
        m_environment.set("WHEELWISE_HOME", m_home.path().string());
    }

    QString writeFile(const std::string &name, const std::string &content) {
        const std::filesystem::path path = m_home.path() / name;
        std::ofstream(path) << content;
        return QString::fromStdString(path.string());
    }

    TemporaryFolder m_bin{"wheelwise-share-bin"};
    TemporaryFolder m_home{"wheelwise-share-home"};
    ScopedEnvironment m_environment;
    Platform::RecordingClipboard m_clipboard;
    RecordingExternalOpener m_opener;
};

} // namespace

TEST(SafeFileName, IsOnePlainComponent) {
    const std::string longName(300, 'a');
    struct Case {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {text("Lunch"), text("Lunch.wwcs")},
        {text("../../etc/passwd"), text("-..-etc-passwd.wwcs")},
        {text(".."), text("Untitled.wwcs")},
        {text(""), text("Untitled.wwcs")},
        {text("   "), text("Untitled.wwcs")},
        {text(".hidden"), text("hidden.wwcs")},
        {text("a\\b/c"), text("a-b-c.wwcs")},
        {text("tab\there\nnew\x01line\x7f"), text("tabherenewline.wwcs")},
        {text("evil\u202Egnp.exe"), text("evilgnp.exe.wwcs")},
        {text("晚饭吃什么 🍜"), text("晚饭吃什么 🍜.wwcs")},
        {text("👨‍👩‍👧 family"), text("👨‍👩‍👧 family.wwcs")},
        {QString::fromStdString(longName), QString::fromStdString(std::string(120, 'a')) + ".wwcs"},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(safeFileName(testCase.name, QStringLiteral("wwcs")), testCase.expected)
            << testCase.name.toStdString();
    }
    // A cut never splits a character: 41 three-byte characters keep 40 (120 bytes).
    const QString chinese = QString(41, QChar(0x996D));
    EXPECT_EQ(safeFileName(chinese, {}), QString(40, QChar(0x996D)));
    QString flags;
    for (int i = 0; i < 40; ++i) {
        flags += text("🇨🇳"); // 8 bytes each
    }
    EXPECT_EQ(safeFileName(flags, {}).toUtf8().size(), 120);
}

TEST(SafeFileName, PlainFileNames) {
    for (const char *name : {"a.wwcs", "晚饭.wwcs", "..a"}) {
        EXPECT_TRUE(isPlainFileName(text(name))) << name;
    }
    for (const char *name : {"", ".", "..", "a/b", "/abs", "../x"}) {
        EXPECT_FALSE(isPlainFileName(text(name))) << name;
    }
}

// A folder of the home, the user's alone; what is shared stays there for the program that takes
// it, even if that reads it after the app has gone.
TEST_F(ShareSheetTest, ThePrivateFolderIsTheUsersAloneAndKeepsItsFiles) {
    const QFileDevice::Permissions othersAndGroup =
        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const std::optional<QString> folder = privateShareFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, QString::fromStdString((m_home.path() / "tmp" / "Shared").string()));
    EXPECT_EQ(QFileInfo(*folder).permissions() & othersAndGroup, QFileDevice::Permissions());
    const QString shared = QDir(*folder).filePath(QStringLiteral("Lunch.wwcs"));
    std::ofstream(shared.toStdString()) << "{}";
    EXPECT_EQ(privateShareFolder(), folder);
    EXPECT_TRUE(QFileInfo::exists(shared));

    // Opened up by someone else, or gone: private again, or made anew.
    std::filesystem::permissions(folder->toStdString(), std::filesystem::perms::all);
    EXPECT_EQ(privateShareFolder(), folder);
    EXPECT_EQ(QFileInfo(*folder).permissions() & othersAndGroup, QFileDevice::Permissions());
    EXPECT_TRUE(QFileInfo::exists(shared));
    std::filesystem::remove_all(folder->toStdString());
    EXPECT_EQ(privateShareFolder(), folder);
    EXPECT_TRUE(QFileInfo(*folder).isDir());

    // A link in its place is not followed.
    std::filesystem::remove_all(folder->toStdString());
    std::filesystem::create_directory_symlink(m_home.path(), folder->toStdString());
    EXPECT_EQ(privateShareFolder(), std::nullopt);
}

// What is offered follows the items and the exclusions; the app's own come first.
TEST_F(ShareSheetTest, OffersWhatSuitsTheItems) {
    const QString file = writeFile("backup.wwud", "zip");
    const auto custom = std::make_shared<CountingActivity>();
    struct Case {
        std::vector<ActivityItem> items;
        QStringList excluded;
        QStringList expected;
    };
    const Case cases[] = {
        {{QUrl(QStringLiteral("https://example.com/app"))},
         {},
         {Type::copyToPasteboard, Type::openInDefaultApp}},
        {{QUrl::fromLocalFile(file)},
         {},
         {Type::copyToPasteboard, Type::addToiCloudDrive, Type::openInDefaultApp}},
        {{QUrl::fromLocalFile(file)},
         {Type::addToiCloudDrive, Type::copyToPasteboard},
         {Type::openInDefaultApp}},
        // A file that is gone cannot be opened.
        {{QUrl::fromLocalFile(file + QStringLiteral(".gone"))},
         {},
         {Type::copyToPasteboard, Type::addToiCloudDrive}},
        {{QStringLiteral("Only text")}, {}, {Type::copyToPasteboard}},
    };
    for (const Case &testCase : cases) {
        ActivityViewController sheet(testCase.items, {}, testCase.excluded);
        EXPECT_EQ(typesOf(sheet), testCase.expected);
    }
    ActivityViewController withCustom({QStringLiteral("text")}, {custom});
    EXPECT_EQ(typesOf(withCustom),
              (QStringList{QStringLiteral("test.Count"), Type::copyToPasteboard}));
}

TEST_F(ShareSheetTest, CopiesTextsAndLinksAndEndsOnce) {
    const auto source = std::make_shared<FileAndLinkSource>(
        writeFile("a.wwcs", "{}"), QUrl(QStringLiteral("https://example.com/decisions/1")));
    ActivityViewController sheet({QStringLiteral("Lunch"), source});
    Ending ending;
    follow(sheet, ending);
    TaskAwait::await(sheet.perform(Type::copyToPasteboard));
    EXPECT_EQ(m_clipboard.string(), QStringLiteral("Lunch\nhttps://example.com/decisions/1"));
    EXPECT_EQ(source->asked, QStringList{Type::copyToPasteboard});
    sheet.cancel();
    TaskAwait::await(sheet.perform(Type::copyToPasteboard));
    EXPECT_EQ(ending.count, 1);
    EXPECT_EQ(ending.type, Type::copyToPasteboard);
    EXPECT_TRUE(ending.completed);
    EXPECT_FALSE(ending.error);
    EXPECT_EQ(m_clipboard.written().size(), 1u);
}

TEST_F(ShareSheetTest, AppActivitiesGetTheResolvedItems) {
    const auto custom = std::make_shared<CountingActivity>();
    const auto source = std::make_shared<FileAndLinkSource>(
        writeFile("a.wwcs", "{}"), QUrl(QStringLiteral("https://example.com/d")));
    ActivityViewController sheet({QStringLiteral("Lunch"), source}, {custom});
    Ending ending;
    follow(sheet, ending);
    TaskAwait::await(sheet.perform(QStringLiteral("test.Count")));
    ASSERT_EQ(custom->prepared.size(), 2u);
    EXPECT_EQ(std::get<QString>(custom->prepared[0]), QStringLiteral("Lunch"));
    EXPECT_EQ(std::get<QUrl>(custom->prepared[1]), QUrl(QStringLiteral("https://example.com/d")));
    EXPECT_EQ(ending.type, QStringLiteral("test.Count"));
    EXPECT_TRUE(ending.completed);
}

TEST_F(ShareSheetTest, ClosingEndsWithoutAnActivity) {
    ActivityViewController sheet({QStringLiteral("x")});
    Ending ending;
    follow(sheet, ending);
    sheet.cancel();
    sheet.cancel();
    EXPECT_EQ(ending.count, 1);
    EXPECT_FALSE(ending.type);
    EXPECT_FALSE(ending.completed);
    EXPECT_FALSE(ending.error);
}

// The file is copied where the user says, under a plain name, and nothing there is replaced.
TEST_F(ShareSheetTest, SavesTheFileWithoutReplacingAnything) {
    const QString source = writeFile("Lunch.wwcs", "{\"name\":\"Lunch\"}");
    const TemporaryFolder target("wheelwise-share-target");
    const QString folder = QString::fromStdString(target.path().string());
    const auto itemSource =
        std::make_shared<FileAndLinkSource>(source, QUrl(QStringLiteral("https://e.com/d")));
    ActivityViewController sheet({itemSource});
    Ending ending;
    follow(sheet, ending);
    EXPECT_EQ(sheet.suggestedFileName(), QStringLiteral("Lunch.wwcs"));

    std::ofstream(target.path() / "taken.wwcs") << "mine";
    for (const auto &[where, name] :
         {std::pair{folder, QStringLiteral("../escape.wwcs")},
          std::pair{folder, QStringLiteral("..")}, std::pair{folder, QString()},
          std::pair{folder + QStringLiteral("/missing"), QStringLiteral("a.wwcs")},
          std::pair{folder, QStringLiteral("taken.wwcs")}}) {
        EXPECT_TRUE(sheet.saveFile(where, name).has_value()) << name.toStdString();
    }
    EXPECT_EQ(ending.count, 0);
    EXPECT_FALSE(std::filesystem::exists(target.path().parent_path() / "escape.wwcs"));
    QFile taken(folder + QStringLiteral("/taken.wwcs"));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), QByteArray("mine"));

    EXPECT_FALSE(sheet.saveFile(folder, QStringLiteral("Lunch.wwcs")).has_value());
    QFile saved(folder + QStringLiteral("/Lunch.wwcs"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("{\"name\":\"Lunch\"}"));
    EXPECT_EQ(ending.count, 1);
    EXPECT_EQ(ending.type, Type::addToiCloudDrive);
    EXPECT_TRUE(ending.completed);
}

TEST_F(ShareSheetTest, OpensTheLinkOrReportsThatNothingTakesIt) {
    {
        ActivityViewController sheet(
            {QStringLiteral("Lunch"), QUrl(QStringLiteral("https://e.com/d"))});
        Ending ending;
        follow(sheet, ending);
        TaskAwait::await(sheet.perform(Type::openInDefaultApp));
        EXPECT_EQ(m_opener.opened(), QList<QUrl>{QUrl(QStringLiteral("https://e.com/d"))});
        EXPECT_TRUE(ending.completed);
    }
    {
        ActivityViewController sheet({QUrl(QStringLiteral("tg://msg?text=x"))});
        Ending ending;
        follow(sheet, ending);
        TaskAwait::await(sheet.perform(Type::openInDefaultApp));
        EXPECT_EQ(ending.count, 1);
        EXPECT_FALSE(ending.completed);
        EXPECT_EQ(ending.error, ActivityError::Code::noHandler);
    }
}

// The desktop's opener answers with xdg-open's verdict: on a desktop where xdg-open finds no
// program for the link, the open activity ends as not completed, with the no-handler error.
TEST_F(ShareSheetTest, TheDesktopOpenerReportsWhatXdgOpenFound) {
    DesktopExternalOpener desktop;
    const ZerezozuCore::ServiceSlot<ExternalOpener>::Installation installed{desktop};
    const std::filesystem::path script = m_bin.path() / "xdg-open";
    const std::filesystem::path record = m_bin.path() / "opened";
    for (const auto &[status, completed] : {std::pair{3, false}, std::pair{0, true}}) {
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << record.string()
                              << "'\nexit " << status << "\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        ActivityViewController sheet({QUrl(QStringLiteral("https://e.com/d?x=1%202"))});
        Ending ending;
        follow(sheet, ending);
        TaskAwait::await(sheet.perform(Type::openInDefaultApp));
        EXPECT_EQ(ending.count, 1) << status;
        EXPECT_EQ(ending.completed, completed) << status;
        EXPECT_EQ(ending.error,
                  completed ? std::nullopt : std::optional(ActivityError::Code::noHandler))
            << status;
        std::ifstream opened(record);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(opened), {}),
                  "https://e.com/d?x=1%202")
            << status;
    }
}

TEST_F(ShareSheetTest, MailsTextsAndAttachesFiles) {
    const std::filesystem::path script = m_bin.path() / "xdg-email";
    const std::filesystem::path record = m_bin.path() / "arguments";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                          << record.string() << "'\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    const QString file = writeFile("Lunch.wwcs", "{}");
    const auto source =
        std::make_shared<FileAndLinkSource>(file, QUrl(QStringLiteral("https://e.com/d")));
    ActivityViewController sheet({QStringLiteral("Lunch"), source, QUrl::fromLocalFile(file)});
    EXPECT_TRUE(typesOf(sheet).contains(Type::mail));
    Ending ending;
    follow(sheet, ending);
    TaskAwait::await(sheet.perform(Type::mail));
    EXPECT_TRUE(ending.completed);
    QFile recorded(QString::fromStdString(record.string()));
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    QStringList arguments = QString::fromUtf8(recorded.readAll()).split(QChar(u'\0'));
    arguments.removeLast();
    EXPECT_EQ(arguments, (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                      QStringLiteral("The subject"), QStringLiteral("--body"),
                                      QStringLiteral("Lunch\nhttps://e.com/d"),
                                      QStringLiteral("--attach"), file}));

    std::filesystem::remove(script);
    ActivityViewController withoutMail({QStringLiteral("Lunch")});
    EXPECT_FALSE(typesOf(withoutMail).contains(Type::mail));
    Ending failed;
    follow(withoutMail, failed);
    TaskAwait::await(withoutMail.perform(Type::mail));
    EXPECT_EQ(failed.error, ActivityError::Code::noMailClient);
}

TEST_F(ShareSheetTest, TheDesktopKnowsASchemeHandlerOnlyWhenXdgMimeNamesOne) {
    EXPECT_FALSE(DesktopExternalOpener::hasSchemeHandler(QStringLiteral("tg")));
    const std::filesystem::path script = m_bin.path() / "xdg-mime";
    std::ofstream(script)
        << "#!/bin/sh\n[ \"$3\" = x-scheme-handler/tg ] && echo telegram.desktop\n"
           "exit 0\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    EXPECT_TRUE(DesktopExternalOpener::hasSchemeHandler(QStringLiteral("tg")));
    EXPECT_FALSE(DesktopExternalOpener::hasSchemeHandler(QStringLiteral("whatsapp")));
    EXPECT_FALSE(DesktopExternalOpener::hasSchemeHandler(QStringLiteral("tg;rm -rf")));
    DesktopExternalOpener opener;
    EXPECT_FALSE(TaskAwait::await(opener.open(QUrl(QStringLiteral("whatsapp://send?text=x")))));
    EXPECT_FALSE(opener.canOpen(QUrl::fromLocalFile(QStringLiteral("/nonexistent/file"))));
}

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
