/*
 * Runs a real ZerezozuWheel, created through QML, and checks how it joins its surface and
 * interactions to the inner wheel. The surface decides what is shown and whether touches count,
 * and the interactions carry the callbacks that the fixture tallies in one shared Calls record.
 * Spins run on a virtual scheduler, so a test starts one, advances the time and then compares
 * callbacks with signals. The scheduler must be installed before the wheel exists and removed
 * after the wheel is gone.
 */
#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelTheme.h"
#include "Zerezozu/Interface/UI/WheelTheme/ZerezozuWheelThemeLayout.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheel.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "ZerezozuCore/Zerezozu.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

struct Calls {
    int titleTaps = 0;
    int shouldSpins = 0;
    int spins = 0;
    int spinEnds = 0;
    int resultChanges = 0;
    int sliceTaps = 0;
    int noEnabledItems = 0;
    // Holds the option from the latest spin end; it is empty before the first one and also when a
    // spin ends without a winner.
    std::optional<Option> winner;
};

class ZerezozuWheelTest : public ::testing::Test {
protected:
    // A fatal assertion cannot be used in a constructor, so a failed creation is just reported
    // here and each test asserts that the wheel exists before using it.
    ZerezozuWheelTest() {
        ZerezozuCore::setMainScheduler(&scheduler);
        QQmlComponent component(&engine);
        // The layout test below computes its expected positions from this size.
        component.setData("import Zerezozu\nZerezozuWheel { width: 390; height: 700 }", QUrl());
        wheel.reset(qobject_cast<ZerezozuWheel *>(component.create()));
        EXPECT_NE(wheel, nullptr) << component.errorString().toStdString();
    }
    ~ZerezozuWheelTest() override {
        // The wheel goes first, while the scheduler is still installed. Waiting for the member
        // destructors would also destroy calls before the wheel, although the callbacks held by
        // the wheel write to it.
        wheel.reset();
        ZerezozuCore::setMainScheduler(nullptr);
    }

    // Each call returns a fresh set that writes to the same counters. The callbacks capture the
    // fixture, and shouldSpin answers true so that a requested spin is allowed to go ahead.
    ZerezozuWheelInteractions recordingInteractions() {
        ZerezozuWheelInteractions interactions;
        interactions.resetTrigger = QStringLiteral("first");
        interactions.onTitleTap = [this] { ++calls.titleTaps; };
        interactions.shouldSpin = [this] {
            ++calls.shouldSpins;
            return true;
        };
        interactions.onSpin = [this] { ++calls.spins; };
        interactions.onSpinEnd = [this](const std::optional<Option> &option, double) {
            ++calls.spinEnds;
            calls.winner = option;
        };
        interactions.onResultChange = [this](const std::optional<Option> &) {
            ++calls.resultChanges;
        };
        interactions.onSliceTap = [this](const Option &) { ++calls.sliceTaps; };
        interactions.onNoEnabledItems = [this] { ++calls.noEnabledItems; };
        return interactions;
    }

    static Zerezozu lunch() {
        return Zerezozu({.id = "D",
                         .name = "Lunch",
                         .options = {Option({.id = "a", .name = "Pizza"}),
                                     Option({.id = "b", .name = "Sushi"})},
                         .language = "en"});
    }

    // The display item exists when the theme's layout is in use, so a null result stands for the
    // bare wheel or for missing content.
    QObject *displayOfContent() const {
        return wheel->content() ? wheel->content()->findChild<QObject *>(
                                      QStringLiteral("defaultZerezozuWheelDisplay"))
                                : nullptr;
    }

    ZerezozuCore::VirtualScheduler scheduler;
    QQmlEngine engine;
    std::unique_ptr<ZerezozuWheel> wheel;
    Calls calls;
};

TEST_F(ZerezozuWheelTest, DecisionWheelPassesEveryCallback) {
    ASSERT_NE(wheel, nullptr);
    wheel->setSurface(ZerezozuWheelSurface::zerezozu(lunch(), std::nullopt, {}));
    wheel->setInteractions(recordingInteractions());
    // The spies have to be connected before the spin, as they record just the signals emitted
    // during their lifetime.
    QSignalSpy spun(wheel.get(), &ZerezozuWheel::spun);
    QSignalSpy ended(wheel.get(), &ZerezozuWheel::spinEnded);

    EXPECT_EQ(wheel->wheel()->resetTrigger(), QVariant(QStringLiteral("first")));
    EXPECT_TRUE(wheel->wheel()->isEnabled());
    EXPECT_NE(displayOfContent(), nullptr) << "the decision's wheel sits in the theme layout";

    wheel->wheel()->spin();
    // Ten virtual seconds are enough for the spin to run to its end.
    scheduler.advance(10s);
    EXPECT_EQ(calls.shouldSpins, 1);
    EXPECT_EQ(calls.spins, 1);
    EXPECT_EQ(calls.spinEnds, 1);
    // How often the result changes depends on how the wheel turns, and either option may win, so
    // neither is pinned to one value.
    EXPECT_GE(calls.resultChanges, 1);
    ASSERT_TRUE(calls.winner.has_value());
    EXPECT_TRUE(calls.winner->id() == "a" || calls.winner->id() == "b");
    EXPECT_EQ(spun.count(), 1);
    ASSERT_EQ(ended.count(), 1);
    // The first argument of the signal is the winner's id, which must match the option given to
    // the callback.
    EXPECT_EQ(ended.front().front().toString().toStdString(), calls.winner->id());

    wheel->content()->tapTitle();
    EXPECT_EQ(calls.titleTaps, 1);

    // A new trigger reaches the wheel and sends it back to idle.
    ZerezozuWheelInteractions next = recordingInteractions();
    next.resetTrigger = QStringLiteral("second");
    wheel->setInteractions(std::move(next));
    EXPECT_EQ(wheel->wheel()->resetTrigger(), QVariant(QStringLiteral("second")));
    EXPECT_TRUE(wheel->wheel()->engine().state().isIdle());
}

TEST_F(ZerezozuWheelTest, CatalogPreviewDropsTheInteractions) {
    ASSERT_NE(wheel, nullptr);
    // The interactions are set before the surface, so the test shows that a catalog surface also
    // silences callbacks that were already in place.
    wheel->setInteractions(recordingInteractions());
    wheel->setSurface(ZerezozuWheelSurface::catalogPreview(
        ZerezozuWheelTheme::defaultTheme(), SpinWheel::WheelPalette::pink(),
        ZerezozuWheelCatalogPreviewFocus::theme));
    QSignalSpy spun(wheel.get(), &ZerezozuWheel::spun);
    QSignalSpy titles(wheel.get(), &ZerezozuWheel::titleTapped);

    EXPECT_FALSE(wheel->wheel()->isEnabled()) << "a card takes no touches";
    EXPECT_FALSE(wheel->wheel()->resetTrigger().isValid()) << "its reset trigger is dropped";
    EXPECT_FALSE(wheel->wheel()->engine().config().allowsDragToSpin);

    // The spin and the title tap are triggered from code, which goes past the disabled input, and
    // they must still report nothing.
    wheel->wheel()->spin();
    scheduler.advance(10s);
    wheel->content()->tapTitle();
    // The counters can only grow, so a sum of zero means that none of the five was called.
    EXPECT_EQ(calls.shouldSpins + calls.spins + calls.spinEnds + calls.resultChanges +
                  calls.titleTaps,
              0);
    EXPECT_EQ(spun.count(), 0);
    EXPECT_EQ(titles.count(), 0);
    EXPECT_FALSE(wheel->content()->titleTappable());
}

TEST_F(ZerezozuWheelTest, PaletteCardShowsTheBareWheelThemeCardTheLayout) {
    ASSERT_NE(wheel, nullptr);
    // The palette focus appears twice so that the wheel moves into the layout and back out again.
    const struct {
        ZerezozuWheelCatalogPreviewFocus focus;
        bool expectLayout;
    } cases[] = {
        {ZerezozuWheelCatalogPreviewFocus::palette, false},
        {ZerezozuWheelCatalogPreviewFocus::theme, true},
        {ZerezozuWheelCatalogPreviewFocus::palette, false},
    };
    for (const auto &testCase : cases) {
        wheel->setSurface(ZerezozuWheelSurface::catalogPreview(
            ZerezozuWheelTheme::defaultTheme(), SpinWheel::WheelPalette::blue(), testCase.focus));
        ASSERT_NE(wheel->content(), nullptr);
        EXPECT_EQ(displayOfContent() != nullptr, testCase.expectLayout);
        // The wheel stays the same item through every layout change.
        EXPECT_TRUE(wheel->content()->isAncestorOf(wheel->wheel()));
        EXPECT_EQ(wheel->content()->size(), QSizeF(390, 700));
        if (!testCase.expectLayout) {
            // The bare wheel keeps a margin of 16 on each side: 390 - 32 = 358 wide and 700 - 32 =
            // 668 high.
            EXPECT_EQ(wheel->wheel()->position(), QPointF(16, 16));
            EXPECT_EQ(wheel->wheel()->size(), QSizeF(358, 668));
        }
    }
}

} // namespace
