/*
 * Plays the finger roulette through the app's own window, from the tools menu to the result.
 * FingerWindow stores the preferences, launches the shell, opens the screen and keeps pointers to
 * its touch view and view model; the tests then send touches or clicks and read the model's state,
 * the items on screen and the alert. Countdowns, rolls and guide delays run on the shell's clock,
 * moved by shell.time.advance, while menus, screens and alerts are awaited with eventually. The
 * map of held fingers ties the touch helpers together: each event is built from it, and it changes
 * only after the event is sent.
 */
#include "FingerTestSupport.h"
#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Interface/Resources/Strings.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/Finger/FingerRouletteScreenController.h"
#include "Zerezozu/Interface/UI/Finger/FingerRouletteViewModel.h"
#include "Zerezozu/Interface/UI/Finger/MultiTouchUIView.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QPointingDevice>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

using namespace FingerTestSupport;
using ShellTestSupport::launch;
using ShellTestSupport::Shell;

namespace {

// The finger roulette opened from the tools menu of the app's own window, with its fingers
// pressed, moved and lifted through the window as touch points.
class FingerWindow {
public:
    // Leaves model, surface and cover null when the main screen never shows, so each test checks
    // model before it uses the rest. A constructor can't hold gtest's fatal ASSERT macros, hence
    // the recorded failure and the plain return.
    explicit FingerWindow(QSize size, Preference preference = {}) {
        shell.make();
        shell.setOnboardingCompleted(true);
        // Only the three fields the tests vary are copied into the stored record, which keeps its
        // other values; it is written before the launch so that the app starts with them.
        Preference stored = shell.container->preferenceStore()->storedPreference();
        stored.setTapMode(preference.isTapMode());
        stored.setTouchWinners(preference.touchWinners());
        stored.setTouchAnimationDuration(preference.touchAnimationDuration());
        shell.container->preferenceStore()->setStoredPreference(stored);
        app = std::make_unique<AppWindow>(size);
        launch(shell);
        if (!app->waitUntilShown(QStringLiteral("mainScreen"))) {
            ADD_FAILURE() << "no main screen";
            return;
        }
        QQuickItem *menuButton = app->find(QStringLiteral("toolsMenuButton"));
        QObject *menu = findInTree<QObject>(menuButton, QStringLiteral("toolsMenu"));
        app->tap(menuButton);
        EXPECT_TRUE(eventually([&] { return menu->property("opened").toBool(); }));
        app->tap(QStringLiteral("toolsMenuItem_%1").arg(rawValue(ToolType::finger)));
        shell.settle();
        EXPECT_TRUE(eventually([&] {
            const QList<PresentedScreen *> shown = app->shownPresentations();
            return shown.size() == 1 &&
                   shown.constFirst()->phase() == PresentedScreen::Phase::Shown;
        }));
        cover = app->presented().constFirst();
        surface =
            findInTree<MultiTouchUIView>(cover->contentItem(), QStringLiteral("multiTouchView"));
        model = findInTree<FingerRouletteViewModel>(cover->contentItem(),
                                                    QStringLiteral("fingerRouletteViewModel"));
    }

    // Window coordinates of a point of the touch area.
    QPoint at(QPointF local) const { return surface->mapToScene(local).toPoint(); }

    // Fingers already held go into the event as stationary points, the way a touch screen reports
    // its contacts together: with 0 and 1 down, pressing 2 sends two stationary points and one
    // pressed. The finger must not be in `down` yet, or it would be in the event twice.
    void press(int finger, QPointF local) {
        auto sequence = QTest::touchEvent(app->window, device);
        for (const auto &[held, point] : down) {
            sequence.stationary(held);
        }
        sequence.press(finger, at(local));
        sequence.commit();
        // Added after the commit, and in touch-area coordinates; a release maps the point to the
        // window afresh.
        down[finger] = local;
    }
    void lift(int finger) {
        auto sequence = QTest::touchEvent(app->window, device);
        for (const auto &[held, point] : down) {
            if (held == finger) {
                sequence.release(held, at(point));
            } else {
                sequence.stationary(held);
            }
        }
        sequence.commit();
        down.erase(finger);
    }
    void liftAll() {
        auto sequence = QTest::touchEvent(app->window, device);
        for (const auto &[held, point] : down) {
            sequence.release(held, at(point));
        }
        sequence.commit();
        down.clear();
    }

    QString state() const { return QString::fromStdString(model->state().description()); }
    int highlighted() const {
        int count = 0;
        for (const TouchData &touch : model->touchManager()->touches()) {
            count += touch.state == TouchDotState::highlighted ? 1 : 0;
        }
        return count;
    }
    // Gives −1 when the repeater isn't there, so a missing item can't pass for zero markers.
    int markers() const {
        const QQuickItem *repeater =
            findInTree(cover->contentItem(), QStringLiteral("fingerMarkers"));
        return repeater ? repeater->property("count").toInt() : -1;
    }

    // Declared ahead of app: members are destroyed in reverse order, so the window goes before the
    // shell.
    Shell shell;
    std::unique_ptr<AppWindow> app;
    // These three point into the presented screen and own nothing; they are valid only while it
    // lives.
    PresentedScreen *cover = nullptr;
    MultiTouchUIView *surface = nullptr;
    FingerRouletteViewModel *model = nullptr;
    QPointingDevice *device = QTest::createTouchDevice();
    // Held fingers by touch id. A cancellation of the touches doesn't reach this map; only lift
    // and liftAll take fingers out.
    std::map<int, QPointF> down;
};

} // namespace

// Three fingers on a phone and on a tablet: the countdown, restarted by a lift; the roll; the
// result with at most n − 1 winners, highlighted while the others dim.
TEST(FingerRouletteWindow, ThreeFingersCountDownRollAndShowTheWinners) {
    for (const auto &[idiom, size, name] :
         {std::tuple{Platform::DeviceIdiom::phone, QSize(390, 844), "phone"},
          std::tuple{Platform::DeviceIdiom::pad, QSize(1024, 1366), "tablet"}}) {
        SCOPED_TRACE(name);
        // Set before the window is built, so that the limit of 5 or 11 is the one for this device,
        // and destroyed after it.
        const ScopedDevice device(idiom);
        FingerWindow finger(size, preference(false, 5, 2.0));
        ASSERT_NE(finger.model, nullptr);
        ASSERT_NE(finger.surface, nullptr);
        EXPECT_EQ(finger.state(), "idle");
        EXPECT_EQ(finger.surface->maximumTouches(), idiom == Platform::DeviceIdiom::phone ? 5 : 11);
        const QQuickItem *hint =
            findInTree(finger.cover->contentItem(), QStringLiteral("fingerHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        finger.app->capture(QStringLiteral("finger-%1-idle").arg(QLatin1String(name)));

        const QSizeF area = finger.surface->size();
        finger.press(0, {area.width() * 0.3, area.height() * 0.25});
        EXPECT_EQ(finger.state(), "waitingForPlayers");
        finger.press(1, {area.width() * 0.7, area.height() * 0.45});
        finger.press(2, {area.width() * 0.35, area.height() * 0.7});
        EXPECT_EQ(finger.state(), "countdown(3)");
        EXPECT_EQ(finger.markers(), 3);
        // One tick, at 1 s, has passed and the next is due at 2 s, so the count reads 2.
        finger.shell.time.advance(1.5);
        EXPECT_EQ(finger.state(), "countdown(2)");
        finger.app->capture(QStringLiteral("finger-%1-countdown").arg(QLatin1String(name)));

        // A finger lifted during the countdown starts it again; put back, again.
        finger.lift(2);
        EXPECT_EQ(finger.state(), "countdown(3)");
        EXPECT_EQ(finger.markers(), 2);
        finger.shell.time.advance(0.5);
        finger.press(2, {area.width() * 0.35, area.height() * 0.7});
        EXPECT_EQ(finger.state(), "countdown(3)");
        // Ticks at 1 s and 2 s leave the count at 1, and the 0.1 s that follows reaches the third.
        // Had the count begun by the lift gone on, the roll would have started 2.5 s after this
        // press.
        finger.shell.time.advance(2.9);
        EXPECT_EQ(finger.state(), "countdown(1)");
        finger.shell.time.advance(0.1);
        EXPECT_EQ(finger.state(), "rolling");
        finger.shell.time.advance(0.5);
        finger.app->capture(QStringLiteral("finger-%1-rolling").arg(QLatin1String(name)));
        finger.shell.time.advance(2.0);
        EXPECT_EQ(finger.state(), "showingResults");
        // Five wanted, three fingers: two win, one loses.
        EXPECT_EQ(finger.highlighted(), 2);
        finger.app->capture(QStringLiteral("finger-%1-winners").arg(QLatin1String(name)));
        finger.liftAll();
        EXPECT_EQ(finger.state(), "idle");
    }
}

// One finger past the device's limit (before system 26): the system cancels them all and the
// alert names the limit; its button closes it.
TEST(FingerRouletteWindow, AFingerPastTheLimitShowsTheTooManyTouchesAlert) {
    for (const auto &[idiom, size, limit] :
         {std::tuple{Platform::DeviceIdiom::phone, QSize(390, 844), 5},
          std::tuple{Platform::DeviceIdiom::pad, QSize(1024, 1366), 11}}) {
        SCOPED_TRACE(limit);
        // A version below 26, because the view model raises the alert for cancelled touches only
        // there, and only outside tap mode, which the default preference leaves off.
        const ScopedDevice device(idiom, Platform::SystemVersion{17, 0, 0});
        FingerWindow finger(size);
        ASSERT_NE(finger.model, nullptr);
        const QSizeF area = finger.surface->size();
        for (int i = 0; i < limit; ++i) {
            // The fingers run down a diagonal in steps of 0.07: the eleventh stands at 0.8 of the
            // width and height, clear of the extra one at 0.9.
            finger.press(i, {area.width() * (0.1 + 0.07 * i), area.height() * (0.1 + 0.07 * i)});
        }
        // The limit itself rolls at once.
        EXPECT_EQ(finger.state(), "rolling");
        // Ids 0 to limit − 1 are taken, so limit is a new finger, the sixth or the twelfth. The
        // clock hasn't moved since the roll began, so idle can't come from the roll running out.
        finger.press(limit, {area.width() * 0.9, area.height() * 0.9});
        EXPECT_EQ(finger.state(), "idle");
        EXPECT_EQ(finger.model->touchManager()->count(), 0);
        ASSERT_TRUE(eventually([&] { return finger.app->topAlert() != nullptr; }));
        AlertController *alert = finger.app->topAlert();
        EXPECT_EQ(alert->title(), FingerRouletteScreenController::tooManyTouchesTitle());
        EXPECT_EQ(alert->message(), Strings::touchEnableTapMode(limit));
        if (limit == 5) {
            finger.app->capture(QStringLiteral("finger-phone-too-many-touches"));
        }
        finger.app->chooseInAlert(AlertAction::Style::Default);
        EXPECT_FALSE(finger.model->isPresentingTooManyTouchesAlert());
        // The map still holds all limit + 1 fingers although the game has dropped them; releasing
        // them must not start anything.
        finger.liftAll();
        EXPECT_EQ(finger.state(), "idle");
    }
}

// Tap mode by mouse alone: each click leaves a marker, delete takes the newest, start rolls.
TEST(FingerRouletteWindow, TapModeWorksWithTheMouseAlone) {
    FingerWindow finger(QSize(390, 844), preference(true, 1, 1.0));
    ASSERT_NE(finger.model, nullptr);
    const QSizeF area = finger.surface->size();
    for (const QPointF point : {QPointF(0.3, 0.3), QPointF(0.7, 0.35), QPointF(0.5, 0.7)}) {
        // The points are fractions of the touch area; a tap presses and releases, and the marker
        // outlasts the release.
        finger.app->tap(finger.at({area.width() * point.x(), area.height() * point.y()}));
    }
    EXPECT_EQ(finger.model->touchManager()->count(), 3);
    EXPECT_EQ(finger.state(), "waitingForPlayers");
    QQuickItem *deleteButton =
        findInTree(finger.app->window->contentItem(), QStringLiteral("fingerDeleteButton"));
    ASSERT_NE(deleteButton, nullptr);
    EXPECT_TRUE(deleteButton->isVisible());
    // Both buttons are in the tree, so visibility tells which one is offered while markers are
    // down.
    EXPECT_FALSE(findInTree(finger.app->window->contentItem(), QStringLiteral("fingerHelpButton"))
                     ->isVisible());
    finger.app->tap(deleteButton);
    EXPECT_EQ(finger.model->touchManager()->count(), 2);
    finger.app->tap(finger.at({area.width() * 0.5, area.height() * 0.7}));
    finger.app->capture(QStringLiteral("finger-phone-tap-mode"));
    finger.app->tap(QStringLiteral("fingerStartButton"));
    EXPECT_EQ(finger.state(), "rolling");
    // The roll is set to 1 s; 0.2 s more leaves room for its last tick.
    finger.shell.time.advance(1.2);
    EXPECT_EQ(finger.state(), "showingResults");
    EXPECT_EQ(finger.highlighted(), 1);
    finger.app->capture(QStringLiteral("finger-phone-tap-mode-winners"));
}

// The help button opens the guide, the options button the options; both looked at in the
// light and the dark scheme.
TEST(FingerRouletteWindow, TheGuideAndTheOptionsOpenFromTheirButtons) {
    FingerWindow finger(QSize(390, 844));
    ASSERT_NE(finger.model, nullptr);
    for (const char *scheme : {"light", "dark"}) {
        Look::shared().overrideColorScheme(QString::fromLatin1(scheme));
        finger.app->tap(QStringLiteral("fingerHelpButton"));
        ASSERT_TRUE(eventually([&] { return finger.app->shownPresentations().size() == 2; }));
        PresentedScreen *guide = finger.app->shownPresentations().last();
        ASSERT_TRUE(eventually([&] { return guide->phase() == PresentedScreen::Phase::Shown; }));
        // The first step needs 0.8 s for its dots and orbit, the second 0.4 s for the dots under
        // the hands, so 1 s shows each picture finished.
        finger.shell.time.advance(1.0);
        finger.app->capture(QStringLiteral("finger-guide-step0-%1").arg(QLatin1String(scheme)));
        QQuickItem *button = findInTree(guide->contentItem(), QStringLiteral("fingerGuideButton"));
        finger.app->tap(button);
        finger.shell.time.advance(1.0);
        finger.app->capture(QStringLiteral("finger-guide-step1-%1").arg(QLatin1String(scheme)));
        finger.app->tap(button);
        finger.shell.time.advance(1.0);
        finger.app->capture(QStringLiteral("finger-guide-step2-%1").arg(QLatin1String(scheme)));
        // The third press is the one that closes the guide; the options button is tapped only once
        // the roulette is alone again.
        finger.app->tap(button);
        ASSERT_TRUE(eventually([&] { return finger.app->presented().size() == 1; }));

        finger.app->tap(QStringLiteral("fingerOptionsButton"));
        ASSERT_TRUE(eventually([&] { return finger.app->shownPresentations().size() == 2; }));
        PresentedScreen *options = finger.app->shownPresentations().last();
        ASSERT_TRUE(eventually([&] { return options->phase() == PresentedScreen::Phase::Shown; }));
        finger.app->capture(QStringLiteral("finger-options-%1").arg(QLatin1String(scheme)));
        options->dismiss(false);
        ASSERT_TRUE(eventually([&] { return finger.app->presented().size() == 1; }));
    }
    Look::shared().overrideColorScheme(QString());
}
