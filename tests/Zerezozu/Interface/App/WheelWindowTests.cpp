#include "Platform/Analytics/Analytics.h"
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Clipboard/RecordingClipboard.h"
#include "Platform/Defaults/DefaultsValue.h"
#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Platform/Notifications/RecordingNotificationCenter.h"
#include "Zerezozu/Domain/Managers/LocalNotificationManager.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Models/WheelHistory.h"
#include "Zerezozu/Domain/Store/AppUsageManager.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "Zerezozu/Interface/App/AppPhase.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/HistoryListModel.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelScreenController.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuWheel/WheelScreenTestSupport.h"

#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

using ShellTestSupport::launch;
using ShellTestSupport::Shell;
using ZerezozuCore::Option;
using ZerezozuCore::UserData;
using ZerezozuCore::Zerezozu;
using Alert = ZerezozuWheelScreenController::ActiveAlert;

namespace {

const QSize phone(390, 844);
const char *const bottomBar[] = {"optionsButton", "resetButton", "editButton"};

std::filesystem::path storeFile() {
    return Platform::StorageLocations::documentsFolder() / "WheelwiseSession.plist";
}

// The user data as a start finds it: the store file in the home's documents.
void writeUserData(const std::vector<Zerezozu> &decisions, const std::string &selected) {
    UserData userData;
    userData.setZerezozuList(decisions);
    userData.setSelectedZerezozuID(selected);
    ASSERT_FALSE(Platform::PrivateFiles::createFolders(storeFile().parent_path()));
    ASSERT_FALSE(Platform::PrivateFiles::replaceAtomically(
        storeFile(), ZerezozuCore::JsonEncoder().encode(userData)));
}

// The user data on disk now.
UserData readUserData() {
    std::ifstream file(storeFile(), std::ios::binary);
    const std::string json{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return ZerezozuCore::JsonDecoder().decode<UserData>(json);
}

std::optional<Zerezozu> storedDecision(const std::string &id) {
    return readUserData().zerezozu(id);
}

// The preference as a start finds it, for a user who has seen the introduction.
void writePreference(const std::function<void(Preference &)> &change) {
    Preference preference;
    preference.setHasCompletedOnboarding(true);
    change(preference);
    const std::string json = ZerezozuCore::JsonEncoder().encode(preference);
    ASSERT_TRUE(Platform::UserDefaults::standard().set(
        PreferenceStore::storageKey,
        Platform::DefaultsValue(Platform::DefaultsValue::Bytes(json.begin(), json.end()))));
}

std::vector<std::string> optionIDs(const Zerezozu &zerezozu) {
    std::vector<std::string> ids;
    for (const Option &option : zerezozu.options()) {
        ids.push_back(option.id());
    }
    return ids;
}

std::vector<std::string> disabledNames(const Zerezozu &zerezozu) {
    std::vector<std::string> names;
    for (const Option &option : zerezozu.options()) {
        if (!option.enabled()) {
            names.push_back(option.name());
        }
    }
    return names;
}

// The wheel records on disk, read through a store of their own over the home's history file.
std::vector<WheelHistory> recordsOnDisk(const std::string &zerezozuID) {
    StorageManager reader(StorageManager::defaultStoreFile());
    reader.setup(false);
    std::vector<WheelHistory> records = reader.modelContext()->fetch<WheelHistory>(
        [&zerezozuID](const WheelHistory &record) { return record.zerezozuID() == zerezozuID; });
    std::sort(records.begin(), records.end(), [](const WheelHistory &a, const WheelHistory &b) {
        return a.createdAt() > b.createdAt();
    });
    return records;
}

std::vector<std::string> results(const std::vector<WheelHistory> &records) {
    std::vector<std::string> texts;
    for (const WheelHistory &record : records) {
        texts.push_back(record.result());
    }
    return texts;
}

// The screens presented of this kind (objectName of their content), not on their way out.
PresentedScreen *shownSheet(const AppWindow &app, const QString &contentName) {
    for (PresentedScreen *screen : app.shownPresentations()) {
        if (screen->contentItem() && screen->contentItem()->objectName() == contentName) {
            return screen;
        }
    }
    return nullptr;
}

// A drag across the item from its trailing edge to its leading edge, in small steps.
void swipeToLeading(const AppWindow &app, const QQuickItem *item) {
    const QPointF start = item->mapToScene(QPointF(item->width() - 12, item->height() / 2));
    const QPointF end = item->mapToScene(QPointF(12, item->height() / 2));
    QTest::mousePress(app.window, Qt::LeftButton, {}, start.toPoint());
    constexpr int steps = 24;
    for (int step = 1; step <= steps; ++step) {
        const QPointF point = start + (end - start) * (double(step) / steps);
        QTest::mouseMove(app.window, point.toPoint(), 10);
    }
    QTest::mouseRelease(app.window, Qt::LeftButton, {}, end.toPoint(), 10);
}

// The decision's wheel screen in the window, over the app's stores, with the bookkeeping of
// what it hands to the platform recorded: the reminders, the pasteboard.
class WheelWindowTest : public ::testing::Test {
protected:
    ~WheelWindowTest() override { app.reset(); }

    // Lets the reminders' centre and the main scheduler answer each other until both are done.
    void settle() {
        for (int round = 0; round < 8; ++round) {
            notifications.waitUntilIdle();
            shell.time.runDue();
            QCoreApplication::processEvents();
        }
    }

    // Starts the app over what the home holds, up to its main screen.
    void start() {
        shell.make();
        open();
    }

    // A later start of the program over the same home.
    void restart() {
        app.reset();
        shell.restart();
        open();
    }

    // The window over the app the shell made, through the launch to the wheel screen.
    void open() {
        app = std::make_unique<AppWindow>(phone);
        ASSERT_NE(app->window, nullptr);
        launch(shell);
        settle();
        ASSERT_EQ(shell.phase(), AppPhase::main);
        ASSERT_TRUE(app->waitUntilShown(QStringLiteral("mainScreen")));
        QQuickItem *screen = app->find(QStringLiteral("zerezozuWheelView"));
        ASSERT_NE(screen, nullptr);
        viewModel = screen->property("viewModel").value<ZerezozuWheelViewModel *>();
        ASSERT_NE(viewModel, nullptr);
        controller = findInTree<ZerezozuWheelScreenController>(
            screen, QStringLiteral("wheelScreenController"));
        ASSERT_NE(controller, nullptr);
    }

    QString shownResult() const {
        const QQuickItem *result = app->find(QStringLiteral("defaultZerezozuWheelResult"));
        return result ? result->property("text").toString() : QStringLiteral("<no result item>");
    }

    bool bottomBarEnabled(bool enabled) const {
        for (const char *name : bottomBar) {
            if (app->find(QString::fromLatin1(name))->isEnabled() != enabled) {
                return false;
            }
        }
        return true;
    }

    // Presses the wheel's button and lets the spin run to its end in virtual time; the bottom
    // bar is disabled until then. Returns the result shown.
    QString spin(const QString &captureName = {}) {
        QQuickItem *wheel = app->find(QStringLiteral("zerezozuSpinWheel"));
        EXPECT_NE(wheel, nullptr);
        if (!wheel) {
            return {};
        }
        EXPECT_FALSE(viewModel->isSpinning());
        EXPECT_TRUE(bottomBarEnabled(true));
        app->tap(wheel);
        shell.time.advance(0.05);
        EXPECT_TRUE(viewModel->isSpinning()) << "the button starts a spin";
        shell.time.advance(1.0);
        EXPECT_TRUE(viewModel->isSpinning());
        EXPECT_TRUE(bottomBarEnabled(false)) << "options, reset and edit wait for the spin";
        if (!captureName.isEmpty()) {
            app->capture(captureName + QStringLiteral("-spinning"));
        }
        shell.time.advance(4.5);
        settle();
        EXPECT_FALSE(viewModel->isSpinning());
        EXPECT_TRUE(bottomBarEnabled(true));
        EXPECT_TRUE(viewModel->hasResult());
        const QString result = viewModel->property("resultName").toString();
        EXPECT_EQ(shownResult(), result);
        if (!captureName.isEmpty()) {
            app->capture(captureName + QStringLiteral("-result"));
        }
        return result;
    }

    // Opens the wheel's options sheet from the bottom bar, once it has slid in.
    PresentedScreen *openOptions() {
        app->tap(QStringLiteral("optionsButton"));
        PresentedScreen *sheet = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                sheet = shownSheet(*app, QStringLiteral("wheelOptionView"));
                return sheet && sheet->phase() == PresentedScreen::Phase::Shown;
            },
            3000));
        return sheet;
    }

    Shell shell;
    // The process's analytics, centre and pasteboard: the shell's, installed before anything
    // runs.
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> analytics =
        shell.services.eventLogger;
    Platform::Notifications::RecordingNotificationCenter &notifications =
        *shell.services.notificationCenter;
    Platform::RecordingClipboard &clipboard = *shell.services.clipboard;
    std::unique_ptr<AppWindow> app;
    ZerezozuWheelViewModel *viewModel = nullptr;
    ZerezozuWheelScreenController *controller = nullptr;
};

} // namespace

// Repeats off: a spin from the wheel's button shows its result, disables the winner in the
// decision on disk, marks the decision used, writes a history record, replaces the reminders
// and counts the spin. After a restart the history sheet lists this decision's records newest
// first; a tap copies, a swipe deletes, and clearing removes this decision's records only.
TEST_F(WheelWindowTest, ASpinWithoutRepeatsIsRecordedAndItsHistorySurvivesARestart) {
    writeUserData({WheelScreenTest::decision("D"), WheelScreenTest::decision("E")}, "D");
    writePreference([](Preference &preference) { preference.setNonrepeat(true); });
    // The app's own history storage, usage figures and reminders, over this home.
    shell.launchSteps = AppContainer::liveLaunchSteps();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NE(StorageManager::shared().modelContainer(), nullptr);
    ASSERT_EQ(StorageManager::shared().modelContainer()->configuration().storeFile,
              StorageManager::defaultStoreFile())
        << "the process's history storage belongs to another test's home: run this test in a "
           "process of its own (ctest does)";
    EXPECT_EQ(viewModel->zerezozu().id(), "D");
    EXPECT_EQ(shownResult(), QStringLiteral("???"));
    app->capture(QStringLiteral("wheel-0-start"));
    const std::int64_t spinsBefore = AppUsageManager().wheelSpinCount.get();
    notifications.clearCalls();

    const ZerezozuCore::Date before = shell.time.now();
    const QString first = spin(QStringLiteral("wheel-1"));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(disabledNames(viewModel->zerezozu()), std::vector<std::string>{first.toStdString()});
    const auto spinEvents = analytics->events("wheel_spin");
    ASSERT_EQ(spinEvents.size(), 1U);
    ASSERT_NE(spinEvents[0].parameter("allow_repeats"), nullptr);
    EXPECT_FALSE(std::get<bool>(*spinEvents[0].parameter("allow_repeats")));

    shell.container->zerezozuStore()->waitForPendingWrites();
    const std::optional<Zerezozu> saved = storedDecision("D");
    ASSERT_TRUE(saved);
    EXPECT_EQ(disabledNames(*saved), std::vector<std::string>{first.toStdString()});
    for (const Option &option : saved->options()) {
        if (option.name() == first.toStdString()) {
            EXPECT_EQ(option.enabledAsSet(), std::optional<bool>(false)) << "stored explicitly";
        }
    }
    ASSERT_TRUE(saved->lastUsedAt()) << "marked used";
    EXPECT_GE(saved->lastUsedAt()->timeIntervalSince1970(), before.timeIntervalSince1970());
    EXPECT_FALSE(storedDecision("E")->lastUsedAt());

    const std::vector<WheelHistory> afterFirst = recordsOnDisk("D");
    ASSERT_EQ(afterFirst.size(), 1U);
    EXPECT_EQ(afterFirst[0].result(), first.toStdString());
    EXPECT_EQ(afterFirst[0].zerezozuName(), "Lunch D");
    EXPECT_EQ(afterFirst[0].icon(), std::optional<std::string>("🍕"));

    // The reminders count from this spin: removed and added afresh.
    const std::vector<std::string> calls = notifications.calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string &call) {
        return call.rfind("removePendingNotificationRequests", 0) == 0;
    }));
    const auto pending = notifications.pendingRequests();
    EXPECT_EQ(pending.size(), LocalNotificationManager::reminders.size());
    for (const auto &request : pending) {
        EXPECT_EQ(request.identifier.rfind(LocalNotificationManager::identifierPrefix, 0), 0U)
            << request.identifier;
    }
    EXPECT_EQ(AppUsageManager().wheelSpinCount.get(), spinsBefore + 1);

    // A minute later: the second spin cannot draw the first winner.
    shell.time.advance(60);
    const QString second = spin(QStringLiteral("wheel-2"));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    EXPECT_EQ(disabledNames(viewModel->zerezozu()).size(), 2U);
    EXPECT_EQ(AppUsageManager().wheelSpinCount.get(), spinsBefore + 2);
    // Another decision's result, which the sheet of this one never shows.
    StorageManager::shared().insertAndSave(
        WheelHistory({.zerezozuID = "E", .result = "Elsewhere", .zerezozuName = "Lunch E"}));

    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(results(recordsOnDisk("D")),
              (std::vector<std::string>{second.toStdString(), first.toStdString()}));
    EXPECT_EQ(recordsOnDisk("E").size(), 1U);
    EXPECT_EQ(disabledNames(viewModel->zerezozu()).size(), 2U) << "the decision as saved";

    PresentedScreen *options = openOptions();
    ASSERT_NE(options, nullptr);
    app->tap(findInTree(options->contentItem(), QStringLiteral("historyAction")));
    PresentedScreen *sheet = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sheet = shownSheet(*app, QStringLiteral("historyView"));
            return sheet && sheet->phase() == PresentedScreen::Phase::Shown &&
                   !shownSheet(*app, QStringLiteral("wheelOptionView"));
        },
        3000));
    auto *list =
        findInTree<HistoryListModel>(sheet->contentItem(), QStringLiteral("historyListModel"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2) << "this decision's records only";
    EXPECT_EQ(list->data(list->index(0), HistoryListModel::DescriptionRole).toString(), second);
    EXPECT_EQ(list->data(list->index(1), HistoryListModel::DescriptionRole).toString(), first);
    app->capture(QStringLiteral("wheel-3-history"));

    // A tap copies the row's result.
    QQuickItem *newest = findInTree(sheet->contentItem(), QStringLiteral("historyRow0"));
    ASSERT_NE(newest, nullptr);
    app->tap(newest);
    ASSERT_FALSE(clipboard.written().empty());
    EXPECT_EQ(clipboard.written().back(), second);
    app->capture(QStringLiteral("wheel-4-history-copied"));

    // A full swipe deletes the older one.
    QQuickItem *older = findInTree(sheet->contentItem(), QStringLiteral("historyRow1"));
    ASSERT_NE(older, nullptr);
    swipeToLeading(*app, older);
    ASSERT_TRUE(eventually([&] { return list->count() == 1; }));
    EXPECT_EQ(list->data(list->index(0), HistoryListModel::DescriptionRole).toString(), second);
    EXPECT_EQ(results(recordsOnDisk("D")), std::vector<std::string>{second.toStdString()});

    // Clear, after the confirmation: this decision's records go, the other's stay.
    app->tap(findInTree(sheet->contentItem(), QStringLiteral("historyMenuButton")));
    QQuickItem *clearItem = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            clearItem = app->find(QStringLiteral("clearHistoryItem"));
            return clearItem && clearItem->isVisible() && clearItem->height() > 0;
        },
        3000));
    app->capture(QStringLiteral("wheel-5-history-menu")); // once the menu has opened fully
    app->tap(clearItem);
    QQuickItem *confirmation =
        findInTree(sheet->contentItem(), QStringLiteral("clearConfirmation"));
    ASSERT_NE(confirmation, nullptr);
    ASSERT_TRUE(eventually([&] { return confirmation->isVisible(); }));
    app->capture(QStringLiteral("wheel-5-history-clear-confirmation"));
    app->tap(findInTree(sheet->contentItem(), QStringLiteral("confirmClearButton")));
    ASSERT_TRUE(eventually([&] { return list->count() == 0; }));
    EXPECT_TRUE(findInTree(sheet->contentItem(), QStringLiteral("emptyHistory"))->isVisible());
    EXPECT_TRUE(recordsOnDisk("D").empty());
    EXPECT_EQ(results(recordsOnDisk("E")), std::vector<std::string>{"Elsewhere"});
    app->capture(QStringLiteral("wheel-6-history-cleared"));
}

// Reset asks first when the preference says so: cancel leaves the wheel, reset enables every
// option and saves. Shuffle from the options sheet asks half a second later and, confirmed,
// saves the options in a new order.
TEST_F(WheelWindowTest, ResetAndShuffleWorkThroughTheirAlerts) {
    std::vector<Option> options;
    for (int index = 1; index <= 8; ++index) {
        options.push_back(
            Option({.id = "S-" + std::to_string(index),
                    .name = "Option " + std::to_string(index),
                    .enabled = index % 3 == 0 ? std::optional<bool>(false) : std::nullopt}));
    }
    writeUserData({Zerezozu({.id = "S", .icon = "🎲", .name = "Shuffle me", .options = options})},
                  "S");
    writePreference(
        [](Preference &preference) { preference.setResetWheelRequiresConfirmation(true); });
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_EQ(viewModel->zerezozu().id(), "S");
    const std::vector<std::string> disabled{"Option 3", "Option 6"};
    EXPECT_EQ(disabledNames(viewModel->zerezozu()), disabled);

    // Cancelled: nothing changes.
    app->tap(QStringLiteral("resetButton"));
    ASSERT_TRUE(eventually([&] { return app->topAlert() != nullptr; }));
    EXPECT_EQ(controller->activeAlert(), Alert::resetWheel);
    EXPECT_EQ(app->topAlert()->title(), qtTrId("zerezozu_reset_wheel_alert"));
    app->capture(QStringLiteral("wheel-reset-alert"));
    ASSERT_NO_FATAL_FAILURE(app->chooseInAlert(AlertAction::Style::Cancel));
    EXPECT_EQ(controller->activeAlert(), Alert::none);
    shell.time.advance(1);
    shell.container->zerezozuStore()->waitForPendingWrites();
    EXPECT_EQ(disabledNames(viewModel->zerezozu()), disabled);
    EXPECT_EQ(disabledNames(*storedDecision("S")), disabled);

    // Confirmed: every option enabled, saved.
    app->tap(QStringLiteral("resetButton"));
    ASSERT_TRUE(eventually([&] { return app->topAlert() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(app->chooseInAlert(AlertAction::Style::Default));
    EXPECT_EQ(controller->activeAlert(), Alert::none);
    EXPECT_TRUE(disabledNames(viewModel->zerezozu()).empty());
    EXPECT_EQ(shownResult(), QStringLiteral("???"));
    shell.time.advance(1);
    shell.container->zerezozuStore()->waitForPendingWrites();
    EXPECT_TRUE(disabledNames(*storedDecision("S")).empty());

    // Shuffle from the options sheet.
    const std::vector<std::string> order = optionIDs(viewModel->zerezozu());
    PresentedScreen *sheet = openOptions();
    ASSERT_NE(sheet, nullptr);
    app->capture(QStringLiteral("wheel-options-sheet"));
    app->tap(findInTree(sheet->contentItem(), QStringLiteral("shuffleAction")));
    shell.time.advance(0.45);
    EXPECT_EQ(controller->activeAlert(), Alert::none) << "half a second first";
    shell.time.advance(0.1);
    EXPECT_EQ(controller->activeAlert(), Alert::shuffle);
    ASSERT_TRUE(eventually([&] { return app->topAlert() != nullptr; }));
    EXPECT_EQ(app->topAlert()->title(), qtTrId("zerezozu_shuffle_alert"));
    ASSERT_TRUE(eventually([&] { return !shownSheet(*app, QStringLiteral("wheelOptionView")); }));
    app->capture(QStringLiteral("wheel-shuffle-alert"));
    ASSERT_NO_FATAL_FAILURE(app->chooseInAlert(AlertAction::Style::Default));
    EXPECT_EQ(controller->activeAlert(), Alert::none);
    const std::vector<std::string> shuffled = optionIDs(viewModel->zerezozu());
    // Eight options come back in the same order once in 40,320 shuffles.
    EXPECT_NE(shuffled, order);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), order.begin(), order.end()));
    shell.time.advance(1);
    shell.container->zerezozuStore()->waitForPendingWrites();
    EXPECT_EQ(optionIDs(*storedDecision("S")), shuffled);
    app->capture(QStringLiteral("wheel-shuffled"));
}
