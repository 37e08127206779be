#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using ShellTestSupport::launch;
using ShellTestSupport::Shell;

namespace {

// The archive holds "Lunch" (with the tag "Food"), whose id the store already has, and
// "Weekend", which is new.
const char *const clashingID = "6F1C2A52-1D7B-4C7E-9A51-2B8E7A0C1D11";
const char *const newID = "0E8D3B21-55AA-4B2C-8F00-1234567890AB";

struct Choice {
    const char *name;
    const char *buttonID; // the alert button's text id
    // The names of the list after the restore, in the store's order.
    std::vector<std::string> names;
    bool clashingIDKeepsStoredName;
};

class RestoreFromAnOpenedArchive : public ::testing::TestWithParam<Choice> {};

// The app at its main screen with the decision the archive clashes with, after the user opened
// the .wwud file from outside: its detail screen is up over the main screen.
struct OpenedArchive {
    Shell shell;
    std::unique_ptr<AppWindow> window;

    void open() {
        shell.make();
        shell.setOnboardingCompleted(true);
        window = std::make_unique<AppWindow>();
        ASSERT_NE(window->window, nullptr);
        launch(shell);
        ASSERT_TRUE(window->waitUntilShown(QStringLiteral("mainScreen")));
        shell.addDecisions({clashingID});
        shell.settle();

        shell.zerezozuApp->open(QUrl::fromLocalFile(
            QStringLiteral(WHEELWISE_TEST_FIXTURES "/archive/two-decisions.wwud")));
        shell.settle();
        ASSERT_TRUE(eventually([&] { return restoreButton() && restoreButton()->isEnabled(); }));
    }
    QQuickItem *detail() const {
        const QList<PresentedScreen *> shown = window->shownPresentations();
        if (shown.isEmpty() || shown.constFirst()->isAlert() ||
            shown.constFirst()->phase() != PresentedScreen::Phase::Shown) {
            return nullptr;
        }
        return findInTree(shown.constFirst()->contentItem(), QStringLiteral("backupDetailView"));
    }
    QQuickItem *restoreButton() const {
        QQuickItem *const screen = detail();
        return screen ? findInTree(screen, QStringLiteral("backupDetailRestoreButton")) : nullptr;
    }
};

// The user opens a .wwud file from outside: its detail screen comes up over the main screen,
// "Restore from Backup" asks what to do with the decision the store already has, and the chosen
// merge is what the list then holds; the progress HUD shows while it runs.
TEST_P(RestoreFromAnOpenedArchive, MergesAsChosen) {
    const Choice &choice = GetParam();
    OpenedArchive archive;
    ASSERT_NO_FATAL_FAILURE(archive.open());
    Shell &shell = archive.shell;
    AppWindow &app = *archive.window;
    app.capture(QStringLiteral("restore-detail"));

    app.tap(archive.restoreButton());
    ASSERT_TRUE(eventually([&] { return app.topAlert() != nullptr; }));
    app.capture(QStringLiteral("restore-question"));
    app.chooseInAlert(qtTrId(choice.buttonID));

    ZerezozuStore *const store = shell.container->zerezozuStore();
    const auto names = [store] {
        std::vector<std::string> result;
        for (const auto &decision : store->userData().zerezozuList()) {
            result.push_back(decision.name());
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    std::vector<std::string> expected = choice.names;
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(eventually([&] { return names() == expected; })) << choice.name;
    app.capture(QStringLiteral("restore-done-") + QString::fromLatin1(choice.name));

    const ZerezozuCore::UserData data = store->userData();
    const auto &decisions = data.zerezozuList();
    const auto stored = std::find_if(decisions.begin(), decisions.end(),
                                     [](const auto &d) { return d.id() == clashingID; });
    ASSERT_NE(stored, decisions.end());
    EXPECT_EQ(stored->name() == "Decision " + std::string(clashingID),
              choice.clashingIDKeepsStoredName);
    EXPECT_TRUE(std::any_of(decisions.begin(), decisions.end(),
                            [](const auto &d) { return d.id() == newID; }));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, RestoreFromAnOpenedArchive,
    ::testing::Values(
        Choice{"skip",
               "import_user_data_action_skip",
               {"Decision 6F1C2A52-1D7B-4C7E-9A51-2B8E7A0C1D11", "Weekend"},
               true},
        Choice{"keepBoth",
               "import_user_data_action_keep_both",
               {"Decision 6F1C2A52-1D7B-4C7E-9A51-2B8E7A0C1D11", "Lunch", "Weekend"},
               true},
        Choice{"replace", "import_user_data_action_replace", {"Lunch", "Weekend"}, false}),
    [](const auto &test) { return std::string(test.param.name); });

// The restore button's spinner shows from the tap, steps aside while the question about the
// clashing decision is on screen (nothing spins behind the alert) and comes back for the merge.
TEST(RestoreButtonOfAnOpenedArchive, HidesItsSpinnerWhileTheQuestionShows) {
    OpenedArchive archive;
    ASSERT_NO_FATAL_FAILURE(archive.open());
    AppWindow &app = *archive.window;
    QQuickItem *const button = archive.restoreButton();
    const QPointer<QQuickItem> spinner = findInTree(button, QStringLiteral("asyncActionSpinner"));
    ASSERT_NE(spinner, nullptr);
    std::vector<bool> shown;
    QObject::connect(spinner, &QQuickItem::visibleChanged, spinner,
                     [&] { shown.push_back(spinner->isVisible()); });

    app.tap(button);
    ASSERT_TRUE(eventually([&] { return app.topAlert() != nullptr; }));
    EXPECT_FALSE(spinner->isVisible());
    app.chooseInAlert(qtTrId("import_user_data_action_skip"));
    ASSERT_TRUE(eventually([&] { return !spinner || !spinner->isVisible(); }));
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(std::vector<bool>(shown.begin(), shown.begin() + 3),
              (std::vector<bool>{true, false, true}));
}

} // namespace
