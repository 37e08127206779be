#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/WheelHistory.h"
#include "Zerezozu/Interface/UI/Common/DeviceShake.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/HistoryListModel.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/Tips/TipManager.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheel.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelScreenController.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/SceneCapture.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuWheel/WheelScreenTestSupport.h"

#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using WheelScreenTest::decision;
using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;
using Alert = ZerezozuWheelScreenController::ActiveAlert;

namespace {

// The id of the decision a share hands over (a ZerezozuCore::Zerezozu in the variant).
std::string sharedID(const QVariant &shared) {
    if (shared.metaType() != QMetaType::fromType<ZerezozuCore::Zerezozu>()) {
        return {};
    }
    return static_cast<const ZerezozuCore::Zerezozu *>(shared.constData())->id();
}

Zerezozu withAllDisabled(Zerezozu zerezozu) {
    std::vector<Option> options = zerezozu.options();
    for (Option &option : options) {
        option.setEnabled(false);
    }
    zerezozu.setOptions(options);
    return zerezozu;
}

bool allEnabled(const Zerezozu &zerezozu) {
    for (const Option &option : zerezozu.options()) {
        if (!option.enabled()) {
            return false;
        }
    }
    return true;
}

// The screen over the app's stores with a stored decision, in a window of its own.
class ZerezozuWheelViewTest : public ::testing::Test {
protected:
    ZerezozuWheelViewTest() {
        stores.add(withAllDisabled(decision("D")));
        viewModel = std::make_unique<ZerezozuWheelViewModel>(
            &stores.store(), &stores.preferences(),
            ZerezozuWheelViewModel::Environment{.scheduler = &stores.time().scheduler(),
                                                .playSound = [](SoundType) {},
                                                .recordWheelUse = [] {},
                                                .storage = &stores.history()});
        scene = std::make_unique<PresentationScene>(
            "ZerezozuWheelView { objectName: \"screen\"; anchors.fill: parent }",
            PresentationScene::Options{.virtualTime = false});
        screen = scene->find("screen");
        if (screen) {
            screen->setProperty("viewModel", QVariant::fromValue(viewModel.get()));
            controller = scene->find<ZerezozuWheelScreenController>("wheelScreenController");
        }
    }

    ~ZerezozuWheelViewTest() override {
        scene.reset();
        stores.time().advance(1.0);
    }

    bool buttonEnabled(const char *name) { return scene->find(name)->isEnabled(); }

    // Chooses the alert's button with this style, then lets it go. The alert takes taps only
    // once it has slid in, and runs the button's handler once it has slid out; both animations
    // run in real time.
    void choose(AlertAction::Style style) {
        const QPointer<AlertController> alert = scene->topAlert();
        ASSERT_NE(alert.data(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor(
            [&alert] { return alert.isNull() || alert->phase() == PresentedScreen::Phase::Shown; },
            3000));
        ASSERT_FALSE(alert.isNull());
        for (std::size_t index = 0; index < alert->actions().size(); ++index) {
            if (alert->actions()[index].style == style) {
                alert->triggerAction(int(index));
                break;
            }
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [this, &alert] {
                return alert.isNull() || !scene->host->presentedScreens().contains(alert.data());
            },
            3000));
        PresentationScene::settle();
    }

    WheelScreenTest::Stores stores;
    std::unique_ptr<ZerezozuWheelViewModel> viewModel;
    std::unique_ptr<PresentationScene> scene;
    QQuickItem *screen = nullptr;
    ZerezozuWheelScreenController *controller = nullptr;
};

TEST_F(ZerezozuWheelViewTest, BottomBarIsDisabledWhileTheWheelSpins) {
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(controller, nullptr);
    const char *buttons[] = {"optionsButton", "resetButton", "editButton"};
    for (const char *button : buttons) {
        EXPECT_TRUE(buttonEnabled(button)) << button;
    }
    viewModel->handleSpin();
    for (const char *button : buttons) {
        EXPECT_FALSE(buttonEnabled(button)) << button;
    }
    viewModel->handleSpinEnd(std::nullopt, 0);
    for (const char *button : buttons) {
        EXPECT_TRUE(buttonEnabled(button)) << button;
    }
    viewModel->handleSpin();
    viewModel->resetWheel();
    EXPECT_TRUE(buttonEnabled("resetButton")) << "a reset stops the spin";
}

TEST_F(ZerezozuWheelViewTest, ResetFollowsTheConfirmationPreference) {
    ASSERT_NE(controller, nullptr);
    // Off: at once.
    QMetaObject::invokeMethod(scene->find("resetButton"), "clicked");
    EXPECT_TRUE(allEnabled(*stores.stored("D")));
    EXPECT_EQ(scene->topAlert(), nullptr);

    // On: the alert first; cancel leaves the wheel untouched, reset resets.
    stores.add(withAllDisabled(*stores.stored("D")));
    stores.changePreference(
        [](Preference &preference) { preference.setResetWheelRequiresConfirmation(true); });
    QMetaObject::invokeMethod(scene->find("resetButton"), "clicked");
    PresentationScene::settle();
    ASSERT_NE(scene->topAlert(), nullptr);
    EXPECT_EQ(controller->activeAlert(), Alert::resetWheel);
    EXPECT_EQ(scene->topAlert()->title(), qtTrId("zerezozu_reset_wheel_alert"));
    choose(AlertAction::Style::Cancel);
    EXPECT_EQ(controller->activeAlert(), Alert::none);
    EXPECT_FALSE(allEnabled(*stores.stored("D")));

    controller->requestReset();
    PresentationScene::settle();
    choose(AlertAction::Style::Default);
    EXPECT_TRUE(allEnabled(*stores.stored("D")));
    EXPECT_EQ(controller->activeAlert(), Alert::none);
}

TEST_F(ZerezozuWheelViewTest, ShuffleActionConfirmsAfterHalfASecondAndShakeOnlyWhileShown) {
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->isAppearing());
    controller->requestShuffleConfirmation();
    stores.time().advance(0.49);
    EXPECT_EQ(controller->activeAlert(), Alert::none);
    stores.time().advance(0.01);
    EXPECT_EQ(controller->activeAlert(), Alert::shuffle);
    PresentationScene::settle();
    ASSERT_NE(scene->topAlert(), nullptr);
    EXPECT_EQ(scene->topAlert()->title(), qtTrId("zerezozu_shuffle_alert"));
    const auto trigger = viewModel->resetTrigger();
    choose(AlertAction::Style::Default);
    EXPECT_NE(viewModel->resetTrigger(), trigger) << "shuffled and reset";

    // A shake while shown asks to shuffle; it never spins.
    DeviceShake::shared().post();
    EXPECT_EQ(controller->activeAlert(), Alert::shuffle);
    EXPECT_FALSE(viewModel->isSpinning());
    PresentationScene::settle();
    choose(AlertAction::Style::Cancel);

    // Under a full-screen cover (a tool): nothing, until the cover goes.
    auto cover =
        std::make_unique<PresentedScreen>(QStringLiteral("Cover"), std::make_unique<QQuickItem>(),
                                          PresentedScreen::Style::FullScreen);
    QPointer<PresentedScreen> covering = cover.get();
    ASSERT_TRUE(scene->host->present(std::move(cover), scene->host->rootScreen(), false));
    EXPECT_FALSE(controller->isAppearing());
    DeviceShake::shared().post();
    EXPECT_EQ(controller->activeAlert(), Alert::none);
    covering->dismiss(false);
    EXPECT_TRUE(controller->isAppearing());
    DeviceShake::shared().post();
    EXPECT_EQ(controller->activeAlert(), Alert::shuffle);
    PresentationScene::settle();
    choose(AlertAction::Style::Cancel);

    // Gone from view: nothing.
    screen->setVisible(false);
    EXPECT_FALSE(controller->isAppearing());
    DeviceShake::shared().post();
    EXPECT_EQ(controller->activeAlert(), Alert::none);
}

TEST_F(ZerezozuWheelViewTest, EditAndShareAreHandedToTheCreator) {
    ASSERT_NE(screen, nullptr);
    QSignalSpy edits(screen, SIGNAL(editRequested(QString)));
    QMetaObject::invokeMethod(scene->find("editButton"), "clicked");
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits.at(0).at(0).toString(), "D");
    EXPECT_EQ(sharedID(controller->zerezozuToShare()), "D");
}

TEST_F(ZerezozuWheelViewTest, RendersTheStoredDecision) {
    ASSERT_NE(screen, nullptr);
    viewModel->handleResultChange(viewModel->zerezozu().options()[1]);
    scene->waitForFrame();
    const QImage image = scene->window->grabWindow();
    ASSERT_FALSE(image.isNull());
    ASSERT_NE(scene->find("zerezozuWheel"), nullptr);
    keepSceneCapture(image, QStringLiteral("wheel-screen"));
}

} // namespace

namespace {

QImage grabAfterPresenting(PresentationScene &scene) {
    // Presentations animate in real time: the picture is taken once every one has come in
    // and the window is still.
    eventually([&scene] {
        const QList<PresentedScreen *> screens = scene.presented();
        return std::all_of(screens.begin(), screens.end(), [](const PresentedScreen *screen) {
            return screen->phase() == PresentedScreen::Phase::Shown;
        });
    });
    scene.waitUntilStill();
    return scene.window->grabWindow();
}

TEST_F(ZerezozuWheelViewTest, OptionsSheetShowsLockedRowsAndHandsItsActionsToTheScreen) {
    ASSERT_NE(screen, nullptr);
    stores.add(decision("L", false));
    QMetaObject::invokeMethod(screen, "presentOptions");
    ASSERT_EQ(scene->host->presentedScreens().size(), 1);
    PresentedScreen *sheet = scene->host->presentedScreens().back();
    ASSERT_NE(sheet->contentItem(), nullptr);
    auto *row = sheet->contentItem()->findChild<QQuickItem *>("allowRepeatsRow");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isEnabled()) << "the decision sets its own repeats";
    EXPECT_FALSE(row->property("isOn").toBool());
    keepSceneCapture(grabAfterPresenting(*scene), QStringLiteral("wheel-options"));

    // Share closes the sheet and reports the store's key decision.
    QSignalSpy shares(screen, SIGNAL(shareRequested(QVariant)));
    QMetaObject::invokeMethod(sheet->contentItem()->findChild<QQuickItem *>("shareAction"),
                              "clicked");
    ASSERT_EQ(shares.count(), 1);
    EXPECT_EQ(sharedID(shares.at(0).at(0)), "L");
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return scene->host->presentedScreens().isEmpty(); }, 3000));
}

// The theme row pushes the theme and palette screen onto the sheet's own stack; a pick there
// restyles the wheel behind the sheet at once.
TEST_F(ZerezozuWheelViewTest, ThemeRowPushesThePickerAndAPickRestylesTheWheel) {
    ASSERT_NE(screen, nullptr);
    QMetaObject::invokeMethod(screen, "presentOptions");
    ASSERT_EQ(scene->host->presentedScreens().size(), 1);
    QQuickItem *const sheet = scene->host->presentedScreens().back()->contentItem();
    ASSERT_NE(sheet, nullptr);
    auto *const stack = sheet->findChild<QQuickItem *>("wheelOptionPageStack");
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->property("depth").toInt(), 1);
    QMetaObject::invokeMethod(sheet->findChild<QQuickItem *>("themeRow"), "clicked");
    EXPECT_EQ(stack->property("depth").toInt(), 2);
    auto *const picker = sheet->findChild<QObject *>("zerezozuWheelThemeViewModel");
    ASSERT_NE(picker, nullptr);
    auto *const wheel = scene->find<ZerezozuWheel>("zerezozuWheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->themeID(), QStringLiteral("default"));
    QMetaObject::invokeMethod(picker, "selectTheme", Q_ARG(QString, QStringLiteral("alloy")));
    PresentationScene::settle();
    EXPECT_EQ(wheel->themeID(), QStringLiteral("alloy"));
    EXPECT_EQ(stores.preferences().storedPreference().wheelThemeID(),
              std::optional<std::string>("alloy"));
    keepSceneCapture(grabAfterPresenting(*scene), QStringLiteral("wheel-options-theme"));
}

TEST_F(ZerezozuWheelViewTest, HistorySheetListsThisDecisionsResults) {
    ASSERT_NE(screen, nullptr);
    // The sheet lists from the shared history storage, set up here over this test's folder.
    StorageManager &shared = StorageManager::shared();
    shared.setup(false);
    for (const char *result : {"A", "B", "C"}) {
        stores.time().advance(60);
        shared.insertAndSave(WheelHistory(
            {.zerezozuID = "D", .result = result, .zerezozuName = "Lunch D", .icon = "🍕"}));
    }
    shared.insertAndSave(WheelHistory({.zerezozuID = "Other", .result = "X"}));
    QMetaObject::invokeMethod(screen, "presentHistory");
    ASSERT_EQ(scene->host->presentedScreens().size(), 1);
    QQuickItem *content = scene->host->presentedScreens().back()->contentItem();
    ASSERT_NE(content, nullptr);
    auto *model = content->findChild<HistoryListModel *>("historyListModel");
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->count(), 3);
    EXPECT_EQ(model->data(model->index(0), HistoryListModel::DescriptionRole).toString(), "C");
    keepSceneCapture(grabAfterPresenting(*scene), QStringLiteral("wheel-history"));

    // A short swipe on a row uncovers its delete button and deletes nothing; the button then
    // deletes with a tap. A full swipe, across most of the row, deletes at once.
    PresentedScreen *const sheet = scene->host->presentedScreens().back();
    ASSERT_TRUE(
        QTest::qWaitFor([sheet] { return sheet->phase() == PresentedScreen::Phase::Shown; }, 3000));
    const auto rowNamed = [&](const char *name) {
        return findVisible(sheet->contentItem(), QString::fromLatin1(name));
    };
    // A drag leftwards along the row's middle, by `distance`, then the finger lifts.
    const auto swipe = [&](QQuickItem *row, int distance) {
        const QPoint start =
            row->mapToScene(QPointF(row->width() - 20, row->height() / 2)).toPoint();
        scene->drag(start, QPoint(-distance, 0), 10);
    };
    const auto swipePosition = [](QQuickItem *row) {
        return row->property("swipe").value<QObject *>()->property("position").toReal();
    };

    QQuickItem *const first = rowNamed("historyRow0");
    ASSERT_NE(first, nullptr);
    swipe(first, 60);
    EXPECT_TRUE(QTest::qWaitFor([&] { return swipePosition(first) == -1.0; }, 2000))
        << "the button is uncovered";
    PresentationScene::settle();
    EXPECT_EQ(model->count(), 3) << "a short swipe deletes nothing";
    keepSceneCapture(grabAfterPresenting(*scene), QStringLiteral("wheel-history-swiped"));

    QQuickItem *const button = findVisible(first, QStringLiteral("historyDelete"));
    ASSERT_NE(button, nullptr);
    scene->tap(button);
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->count() == 2; }, 2000))
        << "the uncovered button deletes";

    QQuickItem *const next = rowNamed("historyRow0");
    ASSERT_NE(next, nullptr);
    swipe(next, int(next->width() * 0.8));
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->count() == 1; }, 2000))
        << "a full swipe deletes at once";
}

} // namespace

namespace {

// From system 18 on, with a weighted decision on the wheel and weights shown, the hide-weights
// tip comes up as a card above the options button, its arrow at the button, all on screen, and
// the wheel keeps clear of it.
TEST_F(ZerezozuWheelViewTest, TheHideWeightsTipPointsAtTheOptionsButton) {
    Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{18, 0, 0});
    Zerezozu weighted = decision("W");
    std::vector<Option> options = weighted.options();
    options[0].setWeight(3.0f);
    weighted.setOptions(options);
    stores.add(weighted);
    stores.select("W");
    TipManager::shared().setup(&stores.store(), &stores.preferences());
    stores.time().advance(0.1);

    // The tip model is made with the screen: a fresh screen over the prepared state.
    scene = std::make_unique<PresentationScene>(
        "ZerezozuWheelView { objectName: \"screen\"; anchors.fill: parent }",
        PresentationScene::Options{.virtualTime = false});
    scene->find("screen")->setProperty("viewModel", QVariant::fromValue(viewModel.get()));
    PresentationScene::settle();
    scene->waitForFrame();

    QQuickItem *const tip = scene->find("popoverTip");
    QQuickItem *const button = scene->find("optionsButton");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(tip->isVisible());
    QQuickItem *const wheel = scene->find("zerezozuSpinWheel");
    ASSERT_NE(wheel, nullptr);
    const auto expectAtTheButton = [&](const char *step) {
        SCOPED_TRACE(step);
        const QRectF card = tip->mapRectToScene(tip->boundingRect());
        const QRectF target = button->mapRectToScene(button->boundingRect());
        const QRectF window(QPointF(0, 0), QSizeF(scene->window->size()));
        EXPECT_TRUE(window.contains(card)) << "the card is on screen";
        EXPECT_LE(card.bottom(), target.top());
        EXPECT_GE(card.bottom(), target.top() - 12) << "right above the button";
        EXPECT_GE(target.center().x(), card.left());
        // The disc is the circle inscribed in the wheel's item: no point of the card is in it.
        const QRectF disc = wheel->mapRectToScene(wheel->boundingRect());
        const double radius = std::min(disc.width(), disc.height()) / 2;
        ASSERT_GT(radius, 50.0);
        const QPointF nearest(std::clamp(disc.center().x(), card.left(), card.right()),
                              std::clamp(disc.center().y(), card.top(), card.bottom()));
        EXPECT_GE(QLineF(disc.center(), nearest).length(), radius) << "the rim stays uncovered";
    };
    expectAtTheButton("shown");
    // The layout moves the bar (a window of another size): the card follows.
    scene->window->resize(scene->window->width(), scene->window->height() - 120);
    PresentationScene::settle();
    scene->waitForFrame();
    expectAtTheButton("moved");
    keepSceneCapture(scene->window->grabWindow(), QStringLiteral("wheel-hide-weights-tip"));
    // A tablet's window: the wheel is as wide as the card is, and still clears it.
    scene->window->resize(1024, 1366);
    PresentationScene::settle();
    scene->waitForFrame();
    expectAtTheButton("tablet");
    keepSceneCapture(scene->window->grabWindow(), QStringLiteral("wheel-hide-weights-tip-pad"));
    Platform::PlatformInfo::setSystemVersion(std::nullopt);
}

} // namespace
