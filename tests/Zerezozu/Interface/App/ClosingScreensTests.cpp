#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/User.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Interface/App/AppPhase.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "ZerezozuCore/JsonCoding.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/EventLoopWatchdog.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/FileText.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QPointer>
#include <QTest>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Every sheet, full-screen cover and alert the app presents, opened and closed through the
// app's own presentation layer, with and without pages pushed on its stacks. Closing a screen
// empties its page stacks and destroys it; a screen that reacts to that by spinning holds the
// main thread for good, so a watchdog ends the program when the event loop does not answer
// within two seconds of a close.

namespace {

using ShellTestSupport::Shell;

class ClosingScreens : public ::testing::Test {
protected:
    void SetUp() override {
        Translations::install(QLocale(QLocale::English));
        shell.make();
        shell.setOnboardingCompleted(true);
        ShellTestSupport::launch(shell);
        ASSERT_EQ(shell.phase(), AppPhase::main);
        shell.addDecisions({"A", "B"});
        shell.container->zerezozuStore()->dispatch(ZerezozuStoreAction::makeKeyZerezozu("A"));
        shell.settle();
        window = std::make_unique<AppWindow>(QSize(390, 844));
        ASSERT_TRUE(window->window);
        ASSERT_TRUE(window->waitUntilShown(QStringLiteral("mainScreen")));
    }
    void TearDown() override {
        window.reset();
        Translations::remove();
    }

    // What `open` brings up over the screens shown now, once it has slid in; null (a test
    // failure) when nothing comes.
    PresentedScreen *opened(const std::function<void()> &open, const char *what) const {
        const QList<PresentedScreen *> before = window->presented();
        open();
        PresentedScreen *screen = nullptr;
        const bool came = eventually([&] {
            shell.time.runDue();
            for (PresentedScreen *candidate : window->presented()) {
                if (!before.contains(candidate) &&
                    candidate->phase() == PresentedScreen::Phase::Shown) {
                    screen = candidate;
                    return true;
                }
            }
            return false;
        });
        EXPECT_TRUE(came) << what << " did not come up";
        return came ? screen : nullptr;
    }

    // Closes `screen` with `close` (by default as its close button does: it dismisses itself)
    // and waits until it is gone and destroyed; the event loop must answer all along and after.
    void closed(PresentedScreen *screen, const std::string &what,
                const std::function<void()> &close = {}) {
        ASSERT_NE(screen, nullptr) << what;
        const QPointer<PresentedScreen> watched = screen;
        watchdog.watch("closing " + what);
        if (close) {
            close();
        } else {
            screen->dismiss(true);
        }
        EXPECT_TRUE(eventually([&] { return watched.isNull(); })) << what << " stays";
        QuickScene::settle();
        EXPECT_TRUE(window->waitForFrame()) << what;
        EXPECT_TRUE(watchdog.answersNow()) << what;
        watchdog.stop();
    }

    // Pushes a page on the stack named `stackName` inside `screen` by tapping `row`, and waits
    // until it is there and at rest.
    void pushed(PresentedScreen *screen, const char *stackName, const char *row, int depth) const {
        ASSERT_NE(screen, nullptr);
        QQuickItem *stack = findInTree(screen->contentItem(), QString::fromLatin1(stackName));
        ASSERT_NE(stack, nullptr) << stackName;
        window->tapInSight(QString::fromLatin1(row));
        ASSERT_TRUE(eventually([&] {
            return stack->property("depth").toInt() == depth && !stack->property("busy").toBool();
        })) << row
            << " pushed nothing: depth " << stack->property("depth").toInt();
        window->waitUntilStill();
    }

    // The item named `name` in the screen's content, that content itself included.
    static QQuickItem *inScreen(const PresentedScreen *screen, const char *name) {
        QQuickItem *content = screen ? screen->contentItem() : nullptr;
        const QString wanted = QString::fromLatin1(name);
        return content && content->objectName() == wanted ? content : findInTree(content, wanted);
    }

    void pressEscape() const { QTest::keyClick(window->window, Qt::Key_Escape); }

    // The settings sheet, from the list's button.
    PresentedScreen *openSettings() const {
        return opened(
            [this] {
                if (!shownInTree(window->window->contentItem(), QStringLiteral("settingsButton"))) {
                    window->tapInSight(QStringLiteral("showListButton"));
                }
                window->tapInSight(QStringLiteral("settingsButton"));
            },
            "the settings");
    }

    void signIn() const {
        shell.container->loginManager()->saveUser(
            User{.id = "U1",
                 .sessionID = "S1",
                 .authList = {Auth{
                     .id = "a1", .type = AuthType::apple, .name = "Apple", .avatar = std::nullopt}},
                 .region = Region::global});
    }

    ScopedEnvironment desktop{"XDG_CURRENT_DESKTOP", std::nullopt};
    mutable Shell shell;
    std::unique_ptr<AppWindow> window;
    EventLoopWatchdog watchdog;
};

} // namespace

// The settings sheet closed by its close button, by Escape and through its screen, with no
// page, with each of its pages and with the account's delete page over the account; and the
// sheet that goes with the window's content when an accent colour is picked.
TEST_F(ClosingScreens, TheSettingsAtEveryDepth) {
    PresentedScreen *settings = openSettings();
    closed(settings, "the settings by its close button",
           [this] { window->tapInSight(QStringLiteral("settingsCloseButton")); });
    settings = openSettings();
    closed(settings, "the settings by Escape", [this] { pressEscape(); });

    struct Page {
        const char *row;
        const char *view;
    };
    const Page pages[] = {{"appIconRow", "appIconView"}, {"accentColorRow", "accentColorView"},
                          {"syncRow", "syncView"},       {"backupRow", "backupView"},
                          {"helpRow", "feedbackView"},   {"accountRow", "accountView"}};
    signIn();
    for (const Page &page : pages) {
        SCOPED_TRACE(page.view);
        settings = openSettings();
        pushed(settings, "settingsStack", page.row, 2);
        ASSERT_NE(inScreen(settings, page.view), nullptr);
        closed(settings, std::string("the settings on ") + page.view);
    }

    settings = openSettings();
    pushed(settings, "settingsStack", "accountRow", 2);
    pushed(settings, "settingsStack", "accountDeleteButton", 3);
    closed(settings, "the settings on the account's delete page", [this] { pressEscape(); });

    // A colour builds the window's content anew: the sheet goes with the old one.
    settings = openSettings();
    pushed(settings, "settingsStack", "accentColorRow", 2);
    closed(settings, "the settings with the window's old content",
           [this] { window->tapInSight(QStringLiteral("accentColorRow_pink")); });
}

// The login sheet over the settings, and the language alert.
TEST_F(ClosingScreens, TheLoginSheetAndTheLanguageAlertOverTheSettings) {
    PresentedScreen *settings = openSettings();
    PresentedScreen *login =
        opened([this] { window->tapInSight(QStringLiteral("accountRow")); }, "the login sheet");
    ASSERT_NE(login, nullptr);
    EXPECT_NE(inScreen(login, "loginView"), nullptr);
    closed(login, "the login sheet");
    PresentedScreen *alert =
        opened([this] { window->tapInSight(QStringLiteral("languageRow")); }, "the language alert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isAlert());
    // Its one button answers Escape.
    closed(alert, "the language alert by Escape", [this] { pressEscape(); });
    // The system share sheet, for the app's website.
    PresentedScreen *share = opened([this] { window->tapInSight(QStringLiteral("shareAppRow")); },
                                    "the share sheet of the website");
    closed(share, "the share sheet of the website");
    closed(settings, "the settings");
}

// The wheel screen's options with no page and with the theme page, its history, its share
// panel, its two confirmations, and the decision editor with no page and with each of its pages.
TEST_F(ClosingScreens, TheWheelScreensSheetsAndAlerts) {
    signIn(); // a decision is shared by a link of the signed-in account
    const auto openOptions = [this] {
        return opened([this] { window->tapInSight(QStringLiteral("optionsButton")); },
                      "the wheel options");
    };
    closed(openOptions(), "the wheel options");
    PresentedScreen *options = openOptions();
    pushed(options, "wheelOptionPageStack", "themeRow", 2);
    closed(options, "the wheel options on the theme page", [this] { pressEscape(); });

    options = openOptions();
    PresentedScreen *history =
        opened([this] { window->tapInSight(QStringLiteral("historyAction")); }, "the history");
    EXPECT_TRUE(eventually([&] { return !window->presented().contains(options); }));
    closed(history, "the history");

    options = openOptions();
    PresentedScreen *share =
        opened([this] { window->tapInSight(QStringLiteral("shareAction")); }, "the share panel");
    ASSERT_NE(share, nullptr);
    EXPECT_NE(inScreen(share, "shareView"), nullptr) << share->name().toStdString();
    closed(share, "the share panel");

    options = openOptions();
    PresentedScreen *shuffle = opened(
        [this] {
            window->tapInSight(QStringLiteral("shuffleAction"));
            // The alert follows half a second after the sheet has gone.
            eventually([this] { return window->presented().isEmpty(); });
            shell.time.advance(1);
        },
        "the shuffle confirmation");
    closed(shuffle, "the shuffle confirmation",
           [this] { window->chooseInAlert(AlertAction::Style::Cancel); });

    Preference preference = shell.container->preferenceStore()->storedPreference();
    preference.setResetWheelRequiresConfirmation(true);
    shell.container->preferenceStore()->setStoredPreference(preference);
    PresentedScreen *reset = opened([this] { window->tapInSight(QStringLiteral("resetButton")); },
                                    "the reset confirmation");
    closed(reset, "the reset confirmation",
           [this] { window->chooseInAlert(AlertAction::Style::Cancel); });

    const auto openEditor = [this] {
        return opened([this] { window->tapInSight(QStringLiteral("editButton")); }, "the editor");
    };
    closed(openEditor(), "the editor by its cancel button",
           [this] { window->tapInSight(QStringLiteral("cancelButton")); });
    for (const char *row : {"wheelSettingsRow", "tagsRow", "importOptionRow"}) {
        PresentedScreen *editor = openEditor();
        pushed(editor, "editorNavigationStack", row, 2);
        closed(editor, std::string("the editor on the page of ") + row);
    }
}

// The list's sheets: the template library, the gallery with a preview over it, a decision's
// tags and its share panel.
TEST_F(ClosingScreens, TheListsSheets) {
    signIn();
    window->tapInSight(QStringLiteral("showListButton"));
    closed(opened([this] { window->tapInSight(QStringLiteral("createButton")); },
                  "the template library"),
           "the template library",
           [this] { window->tapInSight(QStringLiteral("templateCloseButton")); });

    PresentedScreen *gallery =
        opened([this] { window->tapInSight(QStringLiteral("galleryButton")); }, "the gallery");
    ASSERT_NE(gallery, nullptr);
    QQuickItem *galleryView = inScreen(gallery, "wheelGalleryView");
    ASSERT_NE(galleryView, nullptr);
    PresentedScreen *preview = opened(
        [&] {
            QMetaObject::invokeMethod(
                galleryView, "showPreview",
                Q_ARG(QVariant, QVariant::fromValue(ShellTestSupport::decision("G"))),
                Q_ARG(QVariant, QVariant::fromValue(QUrl())));
        },
        "the gallery's preview");
    closed(preview, "the gallery's preview",
           [this] { window->tapInSight(QStringLiteral("previewCloseButton")); });
    closed(gallery, "the gallery",
           [this] { window->tapInSight(QStringLiteral("galleryCloseButton")); });

    struct RowAction {
        const char *action;
        const char *view;
    };
    for (const RowAction &rowAction :
         {RowAction{"tag", "tagSheet"}, RowAction{"share", "shareView"}}) {
        QQuickItem *row = window->find(QStringLiteral("zerezozuRow0"));
        ASSERT_NE(row, nullptr);
        PresentedScreen *sheet = opened(
            [&] {
                QMetaObject::invokeMethod(row, "actionRequested",
                                          Q_ARG(QString, QString::fromLatin1(rowAction.action)));
            },
            rowAction.action);
        EXPECT_NE(inScreen(sheet, rowAction.view), nullptr) << rowAction.view;
        closed(sheet, std::string("the row's ") + rowAction.view);
    }
}

// Each tool's full-screen cover, and the sheets each of them presents.
TEST_F(ClosingScreens, TheToolsAndTheirSheets) {
    struct Tool {
        ToolType type;
        const char *view;
        std::vector<const char *> sheets; // the view's functions that present them
    };
    const Tool tools[] = {
        {ToolType::coin, "coinView", {"presentOptions", "presentHistory"}},
        {ToolType::number, "numberView", {"presentOptions", "presentHistory", "presentEditor"}},
        {ToolType::finger, "fingerRouletteView", {"presentOptions", "presentGuide"}},
    };
    for (const Tool &tool : tools) {
        SCOPED_TRACE(tool.view);
        const auto openCover = [&] {
            return opened(
                [&] {
                    window->tapInSight(QStringLiteral("toolsMenuButton"));
                    window->tapInSight(QStringLiteral("toolsMenuItem_%1").arg(rawValue(tool.type)));
                },
                tool.view);
        };
        PresentedScreen *cover = openCover();
        ASSERT_NE(cover, nullptr);
        closed(cover, std::string("the cover of ") + tool.view,
               [this] { window->tapInSight(QStringLiteral("toolCloseButton")); });

        cover = openCover();
        ASSERT_NE(cover, nullptr);
        QQuickItem *view = nullptr;
        ASSERT_TRUE(eventually([&] { return (view = inScreen(cover, tool.view)) != nullptr; }));
        for (const char *present : tool.sheets) {
            PresentedScreen *sheet =
                opened([&] { QMetaObject::invokeMethod(view, present); }, present);
            closed(sheet, std::string(tool.view) + "." + present);
        }
        closed(cover, std::string("the cover of ") + tool.view + " after its sheets");
    }
}

// What the app presents for a file it is asked to open: a shared decision's preview and a
// backup's detail, each on a navigation stack of its own.
TEST_F(ClosingScreens, TheScreensOfOpenedFiles) {
    const TemporaryFolder files("wheelwise-closing-files");
    const auto write = [&files](const std::string &name, const std::string &content) {
        const std::filesystem::path file = files.path() / name;
        writeFile(file, content);
        return QUrl::fromLocalFile(QString::fromStdString(file.string()));
    };
    PresentedScreen *preview = opened(
        [&] {
            shell.zerezozuApp->open(write(
                "Lunch.wwcs", ZerezozuCore::JsonEncoder().encode(ShellTestSupport::decision("L"))));
            shell.settle();
        },
        "the preview of a file");
    closed(preview, "the preview of a file",
           [this] { window->tapInSight(QStringLiteral("previewCloseButton")); });
    PresentedScreen *detail = opened(
        [&] {
            shell.zerezozuApp->open(write("Backup.wwud", "PK"));
            shell.settle();
        },
        "the backup's detail");
    closed(detail, "the backup's detail",
           [this] { window->tapInSight(QStringLiteral("backupDetailCloseButton")); });
}
