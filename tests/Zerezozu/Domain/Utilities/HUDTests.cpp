/*
 * Checks toasts and the loading indicator by calling the static HUD functions and then inspecting
 * the ProgressHud objects they leave in the scene's HUD layer. Two clocks are at work: a toast's
 * two seconds run on a virtual scheduler that the tests advance, while fades run in real time and
 * are awaited by polling. A hidden HUD stops counting as visible at once, but its object stays
 * until the fade is over, so the helpers look at the two states separately. The scene must exist
 * before the first HUD call, as it supplies the window and the scheduler.
 */
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/ProgressHud.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/SceneCapture.h"

#include <QImage>
#include <QTest>
#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Leaves out a HUD that is already fading away although its object still exists. The order matters
// to callers that take front() as the oldest.
QList<ProgressHud *> visibleHuds(const PresentationScene &scene) {
    return ProgressHud::visibleHuds(scene.host->hudLayer());
}

// "loading" or the toast's text, for each HUD still up, oldest first.
std::vector<std::string> shown(const PresentationScene &scene) {
    std::vector<std::string> kinds;
    for (const ProgressHud *hud : visibleHuds(scene)) {
        // The mode decides the label, so a toast whose text was "loading" could not be told from
        // the indicator here. The cases below use other texts.
        kinds.push_back(hud->mode() == ProgressHud::Mode::Indeterminate
                            ? "loading"
                            : hud->text().toStdString());
    }
    return kinds;
}

// Polls while events are processed, so the animation can move on, and gives up after three
// seconds. The exact comparison with 1.0 asks for the end of the animation, not for a value close
// to it.
bool waitUntilFullyShown(const ProgressHud *hud) {
    return QTest::qWaitFor([hud] { return hud->view()->property("progress").toReal() == 1.0; },
                           3000);
}

// Searches for the objects themselves and not through visibleHuds(), which would already be empty
// while a HUD is still fading.
bool waitUntilNoHudIsLeft(const PresentationScene &scene) {
    return QTest::qWaitFor(
        [&] { return scene.host->hudLayer()->findChildren<ProgressHud *>().isEmpty(); }, 3000);
}

} // namespace

TEST(HUD, AToastShowsItsTextAndHidesTwoSecondsLater) {
    PresentationScene scene;
    HUD::showText(QStringLiteral("Saved"));
    const QList<ProgressHud *> huds = visibleHuds(scene);
    ASSERT_EQ(huds.size(), 1);
    const ProgressHud *const toast = huds.front();
    EXPECT_EQ(toast->mode(), ProgressHud::Mode::Text);
    EXPECT_EQ(toast->text(), QStringLiteral("Saved"));
    // Zero sets no limit on the number of lines, so a long text can wrap.
    EXPECT_EQ(toast->numberOfLines(), 0);
    EXPECT_TRUE(toast->clipsToBounds());

    // The two steps pin the limit exactly: still up at 1999 ms, gone at 2000 ms.
    scene.scheduler.advance(1999ms);
    EXPECT_EQ(shown(scene), (std::vector<std::string>{"Saved"}));
    scene.scheduler.advance(1ms);
    EXPECT_TRUE(shown(scene).empty());
    EXPECT_TRUE(waitUntilNoHudIsLeft(scene)) << "it fades out and goes";
}

TEST(HUD, TapsGoThroughToastsAndTheLoadingIndicator) {
    PresentationScene scene;
    HUD::showText(QStringLiteral("Copied to the clipboard"));
    HUD::showLoading();
    // Both HUDs need their final size before the taps. A tap during the animation could land
    // beside a bezel that is still growing and would prove nothing.
    for (const ProgressHud *hud : visibleHuds(scene)) {
        ASSERT_TRUE(waitUntilFullyShown(hud));
    }
    // The button lies right under both bezels.
    scene.tapCentre();
    scene.tapCentre();
    EXPECT_EQ(scene.buttonTaps(), 2);
}

TEST(HUD, HidingTheLoadingIndicatorTakesTheMostRecentHudStillUp) {
    // The text is read only for a toast; the other actions leave it empty.
    struct Step {
        enum { toast, loading, hide, wait } action;
        const char *text = "";
    };
    struct Case {
        const char *name;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    // A hide takes the newest visible HUD of either kind. Loading, then Done, then a hide removes
    // Done and leaves the indicator. With a wait before the hide, Done has expired, so the same
    // hide reaches the indicator and nothing is left.
    const Case cases[] = {
        {"loading, hidden", {{Step::loading}, {Step::hide}}, {}},
        {"a toast after the indicator is hidden first",
         {{Step::loading}, {Step::toast, "Done"}, {Step::hide}},
         {"loading"}},
        {"a toast that has gone is skipped",
         {{Step::loading}, {Step::toast, "Done"}, {Step::wait}, {Step::hide}},
         {}},
        {"toasts stack", {{Step::toast, "One"}, {Step::toast, "Two"}}, {"One", "Two"}},
        {"each toast keeps its own two seconds",
         {{Step::toast, "One"}, {Step::wait}, {Step::toast, "Two"}},
         {"Two"}},
        {"two indicators need two hides",
         {{Step::loading}, {Step::loading}, {Step::hide}},
         {"loading"}},
        {"hiding with nothing shown does nothing", {{Step::hide}, {Step::toast, "Hi"}}, {"Hi"}},
    };
    for (const Case &c : cases) {
        // A new scene for each case keeps HUDs of the previous case out of the result.
        PresentationScene scene;
        for (const Step &step : c.steps) {
            switch (step.action) {
            case Step::toast:
                HUD::showText(QString::fromUtf8(step.text));
                break;
            case Step::loading:
                HUD::showLoading();
                break;
            case Step::hide:
                HUD::hideLoading();
                break;
            case Step::wait:
                // Moves on by exactly one toast lifetime, which ends every toast shown so far and
                // leaves indicators alone.
                scene.scheduler.advance(HUD::toastDuration);
                break;
            }
        }
        EXPECT_EQ(shown(scene), c.expected) << c.name;
    }
}

TEST(HUD, TheLoadingIndicatorStaysUntilHidden) {
    PresentationScene scene;
    HUD::showLoading();
    // An hour of virtual time costs no real time and is far beyond a toast's lifetime, so it shows
    // that no timer hides the indicator.
    scene.scheduler.advance(1h);
    ASSERT_EQ(visibleHuds(scene).size(), 1);
    EXPECT_EQ(visibleHuds(scene).front()->text(), QString());
    HUD::hideLoading();
    EXPECT_TRUE(waitUntilNoHudIsLeft(scene));
}

TEST(HUD, TheBezelIsRounderOnTheNewerSystem) {
    struct Case {
        Platform::SystemVersion version;
        qreal radius;
    };
    for (const Case &c : {Case{{26, 0, 0}, 16}, Case{{18, 5, 0}, 12}}) {
        // Set before the HUDs are created, so that they are built for this version.
        Platform::PlatformInfo::setSystemVersion(c.version);
        PresentationScene scene;
        HUD::showText(QStringLiteral("Hello"));
        HUD::showLoading();
        for (const ProgressHud *hud : visibleHuds(scene)) {
            EXPECT_EQ(hud->cornerRadius(), c.radius) << c.version.text();
            const auto *bezel = hud->view()->findChild<QQuickItem *>(QStringLiteral("bezel"));
            ASSERT_NE(bezel, nullptr);
            // The radius is checked on the drawn item too, as the value held by the HUD could be
            // right while the view ignores it.
            EXPECT_EQ(bezel->property("radius").toReal(), c.radius);
            EXPECT_TRUE(bezel->clip());
        }
    }
    // The version is shared by the whole process, so the test's value is taken away again before
    // other tests run.
    Platform::PlatformInfo::setSystemVersion(std::nullopt);
}

TEST(HUD, ALongToastWrapsOverSeveralLinesInsteadOfBeingCut) {
    PresentationScene scene;
    const QString text = QStringLiteral(
        "The wheel could not be shared because the network went away. Please try again.");
    HUD::showText(text);
    const auto *label =
        visibleHuds(scene).front()->view()->findChild<QQuickItem *>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    // Several lines and no truncation together show that the text wrapped in full; the width check
    // shows that it did so within the window.
    EXPECT_GT(label->property("lineCount").toInt(), 1);
    EXPECT_FALSE(label->property("truncated").toBool());
    EXPECT_LT(label->width(), scene.window->width());
}

TEST(HUD, WithoutAWindowNothingIsShownAndNothingFails) {
    ZerezozuCore::VirtualScheduler scheduler;
    // No scene exists here to install a scheduler, so the test does it. There is no expectation on
    // the result: the test passes when the calls and any work they queued run through.
    ZerezozuCore::setMainScheduler(&scheduler);
    HUD::showText(QStringLiteral("Nobody sees this"));
    HUD::showLoading();
    HUD::hideLoading();
    scheduler.runUntilIdle();
    // The scheduler is a local, so the global pointer must be reset before it goes out of scope.
    ZerezozuCore::setMainScheduler(nullptr);
}

TEST(HUD, CallsFromAnotherThreadAreShownOnTheMainThread) {
    PresentationScene scene;
    std::thread worker([] {
        HUD::showLoading();
        HUD::showText(QStringLiteral("Uploaded"));
    });
    // Joining first means that both calls have returned, so an empty result shows that the work
    // was handed over and is not merely late.
    worker.join();
    EXPECT_TRUE(shown(scene).empty()) << "nothing happens off the main thread";
    // Advancing by zero runs what is already due, in the order in which it was posted.
    scene.scheduler.advance(0ms);
    EXPECT_EQ(shown(scene), (std::vector<std::string>{"loading", "Uploaded"}));
    for (const ProgressHud *hud : visibleHuds(scene)) {
        // A QObject belongs to the thread that created it, so this shows where the HUD was built
        // and not just where it was shown.
        EXPECT_EQ(hud->thread(), QThread::currentThread());
    }
}

TEST(HUD, AToastIsADarkRoundedBezelWithWhiteTextInTheMiddle) {
    PresentationScene scene;
    HUD::showText(QStringLiteral("Wheel saved"));
    const ProgressHud *const toast = visibleHuds(scene).front();
    ASSERT_TRUE(waitUntilFullyShown(toast));
    // The scale settles into the frame.
    const QImage image = scene.capture(QStringLiteral("hud-toast"));
    ASSERT_FALSE(image.isNull());

    const auto *bezel = toast->view()->findChild<QQuickItem *>(QStringLiteral("bezel"));
    const QRectF box = bezel->mapRectToScene(QRectF(0, 0, bezel->width(), bezel->height()));
    // Item geometry is in logical units but the image is in physical pixels, so each point is
    // multiplied by this ratio before it is read.
    const qreal ratio = image.devicePixelRatio();
    EXPECT_NEAR(box.center().x(), scene.window->width() / 2.0, 1.0);
    EXPECT_NEAR(box.center().y(), scene.window->height() / 2.0, 1.0);

    // Dark inside, near its edge (clear of the text), over the green button below.
    const QColor inside = image.pixelColor(QPoint(box.left() + 4, box.center().y()) * ratio);
    EXPECT_LT(inside.lightness(), 60) << inside.name().toStdString();
    // Rounded: the very corner shows what lies below.
    const QColor corner = image.pixelColor(QPoint(box.left() + 1, box.top() + 1) * ratio);
    // With a radius of 12, the point one unit in from both edges lies about 15.6 from the centre
    // of the corner's arc, so it is outside the curve. The margin of 40 compares the two pixels
    // and does not depend on the exact colour below.
    EXPECT_GT(corner.lightness(), inside.lightness() + 40) << corner.name().toStdString();
    // White text across the middle.
    int whitePixels = 0;
    // Reads a single row through the middle of the box, where a one-line text crosses it. Only the
    // strokes of the letters are bright enough to count, so a few pixels suffice.
    for (int x = int(box.left()); x < int(box.right()); ++x) {
        const QColor pixel = image.pixelColor(QPoint(x, int(box.center().y())) * ratio);
        whitePixels += pixel.lightness() > 220 ? 1 : 0;
    }
    EXPECT_GT(whitePixels, 5);
}
