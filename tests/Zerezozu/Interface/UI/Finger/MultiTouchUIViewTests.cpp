/*
 * Sends synthetic touch and mouse events to a window filled by one touch view and compares the
 * view's signals, in order, with the expected list. A helper turns each signal into a line of text
 * and keeps the ids of landed fingers apart, so a test can name an identity it could not know
 * beforehand. Each test builds its own surface, so the finger limit of three and the reports start
 * afresh.
 */
#include "Zerezozu/Interface/UI/Finger/MultiTouchUIView.h"
#include "tests/Support/PresentationScene.h"

#include <QPointingDevice>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A bare touch surface filling a window, with every report it makes.
class Surface {
public:
    Surface() {
        view = scene.find<MultiTouchUIView>("surface");
        // A constructor cannot use a fatal assertion, so a view that was not found stays null and
        // each test asserts on it before going on.
        if (!view) {
            return;
        }
        // The limit test depends on this number: its fourth finger is the first one too many.
        view->setMaximumTouches(3);
        QObject::connect(
            view, &MultiTouchUIView::touchBegan, [this](const QString &id, QPointF at) {
                reports.push_back("began " + id + QStringLiteral(" %1,%2").arg(at.x()).arg(at.y()));
                ids.push_back(id);
            });
        QObject::connect(
            view, &MultiTouchUIView::touchMoved, [this](const QString &id, QPointF at) {
                reports.push_back("moved " + id + QStringLiteral(" %1,%2").arg(at.x()).arg(at.y()));
            });
        QObject::connect(view, &MultiTouchUIView::touchEnded,
                         [this](const QString &id) { reports.push_back("ended " + id); });
        QObject::connect(view, &MultiTouchUIView::touchesCancelled,
                         [this] { reports.push_back(QStringLiteral("cancelled")); });
    }

    // Initialised before the constructor body runs, so the view can be looked up there. The view
    // fills the window, which is why window positions come back unchanged in the reports.
    PresentationScene scene{
        QStringLiteral("MultiTouchUIView { objectName: \"surface\"; anchors.fill: parent }"),
        QSize(300, 300)};
    MultiTouchUIView *view = nullptr;
    QPointingDevice *device = QTest::createTouchDevice();
    QStringList reports;
    QStringList ids;
};

} // namespace

// Two fingers in one event: two identities; moves keep them; a lift ends one; the same finger
// landing again is a new identity.
TEST(MultiTouchUIView, EachFingerHasItsOwnIdentityFromLandingToLifting) {
    Surface surface;
    ASSERT_NE(surface.view, nullptr);
    QWindow *window = surface.scene.window;
    // The temporary sequence sends its event when it is destroyed at the end of the statement, so
    // both presses arrive together and each statement below is one event.
    QTest::touchEvent(window, surface.device).press(0, {10, 10}).press(1, {50, 60});
    ASSERT_EQ(surface.ids.size(), 2);
    EXPECT_NE(surface.ids[0], surface.ids[1]);
    EXPECT_EQ(surface.ids[0].size(), 36);
    EXPECT_EQ(surface.view->activeTouchCount(), 2);
    QTest::touchEvent(window, surface.device).move(0, {20, 25}).stationary(1);
    QTest::touchEvent(window, surface.device).release(0, {20, 25}).stationary(1);
    // The test device reuses point number 0, but the lift before it closed the first identity, so
    // this landing has to produce a third id.
    QTest::touchEvent(window, surface.device).press(0, {30, 30}).stationary(1);
    QTest::touchEvent(window, surface.device).release(0, {30, 30}).release(1, {50, 60});
    ASSERT_EQ(surface.ids.size(), 3);
    const QString a = surface.ids[0], b = surface.ids[1], c = surface.ids[2];
    EXPECT_NE(c, a);
    // Finger 1 is stationary in three events and adds no line for them. The last event lifts both
    // fingers and gives two lines, in the order of its points.
    EXPECT_EQ(surface.reports, (QStringList{"began " + a + " 10,10", "began " + b + " 50,60",
                                            "moved " + a + " 20,25", "ended " + a,
                                            "began " + c + " 30,30", "ended " + c, "ended " + b}));
    EXPECT_EQ(surface.view->activeTouchCount(), 0);
}

// One finger past the limit: every known finger ends, one cancellation follows, and the fingers
// still down say nothing more until they lift; afterwards new fingers count again. The
// system's own cancellation reports the same way.
TEST(MultiTouchUIView, AFingerPastTheLimitCancelsThemAllAsTheSystemDoes) {
    Surface surface;
    ASSERT_NE(surface.view, nullptr);
    QWindow *window = surface.scene.window;
    QTest::touchEvent(window, surface.device)
        .press(0, {10, 10})
        .press(1, {20, 20})
        .press(2, {30, 30});
    ASSERT_EQ(surface.ids.size(), 3);
    // Drops the three landings, so the next comparison holds only what the fourth finger caused.
    surface.reports.clear();
    QTest::touchEvent(window, surface.device)
        .stationary(0)
        .stationary(1)
        .stationary(2)
        .press(3, {40, 40});
    // The list has no "began" line: the finger that breaks the limit is not announced, and only
    // the three known ones are ended.
    EXPECT_EQ(surface.reports, (QStringList{"ended " + surface.ids[0], "ended " + surface.ids[1],
                                            "ended " + surface.ids[2], "cancelled"}));
    surface.reports.clear();
    QTest::touchEvent(window, surface.device)
        .move(0, {15, 15})
        .stationary(1)
        .stationary(2)
        .stationary(3);
    QTest::touchEvent(window, surface.device)
        .release(0, {15, 15})
        .release(1, {20, 20})
        .release(2, {30, 30})
        .release(3, {40, 40});
    // Covers both events above: the move of a cancelled finger and the lifting of all four are
    // silent.
    EXPECT_TRUE(surface.reports.isEmpty()) << surface.reports.join("; ").toStdString();

    QTest::touchEvent(window, surface.device).press(5, {60, 60});
    // Three ids from the first landing plus this one make four, which also shows that the refused
    // finger never got an id.
    ASSERT_EQ(surface.ids.size(), 4);
    surface.reports.clear();
    // The event carries no touch points, so the view has to end the finger from its own record of
    // who is down.
    QTouchEvent cancel(QEvent::TouchCancel, surface.device);
    QCoreApplication::sendEvent(surface.view, &cancel);
    EXPECT_EQ(surface.reports, (QStringList{"ended " + surface.ids[3], "cancelled"}));
}

// Without a touch screen the mouse is one finger.
TEST(MultiTouchUIView, TheMouseIsOneFinger) {
    Surface surface;
    ASSERT_NE(surface.view, nullptr);
    QWindow *window = surface.scene.window;
    QTest::mousePress(window, Qt::LeftButton, {}, {100, 120});
    QTest::mouseMove(window, {110, 130});
    QTest::mouseRelease(window, Qt::LeftButton, {}, {110, 130});
    // A single id shows that moving with the button held did not land a second finger.
    ASSERT_EQ(surface.ids.size(), 1);
    // Only the first and last reports are compared, which leaves open how many moves come between
    // them.
    EXPECT_EQ(surface.reports.first(), "began " + surface.ids[0] + " 100,120");
    EXPECT_EQ(surface.reports.last(), "ended " + surface.ids[0]);
}
