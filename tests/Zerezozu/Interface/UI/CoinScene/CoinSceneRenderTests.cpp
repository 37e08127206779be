#include "tests/Support/QuickScene.h"
#include "tests/Support/TemporaryStorage.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPointF>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The coin scene on its own, filling a window (phone-sized unless told).
const QByteArray sceneOnItsOwn = R"(
    import QtQuick
    Loader {
        anchors.fill: parent
        source: "qrc:/qt-project.org/imports/Zerezozu/UI/Coin/CoinSceneView.qml"
    }
)";

class CoinScene : public QuickScene {
public:
    explicit CoinScene(QSize size = QSize(390, 600), const QByteArray &qml = sceneOnItsOwn) {
        root = loadItem(qml, size);
    }
    QQuickItem *scene() const {
        return root ? root->property("item").value<QQuickItem *>() : nullptr;
    }

    QQuickItem *root = nullptr;
};

// Pixels of the coin's area (a square about its centre) by the panda design's marks: its heads
// face is drawn with near-black marks, its tails face with green stalks; neither shows the
// other's colour, the rim and the background neither.
struct MarkCount {
    int dark = 0;
    int green = 0;
};

MarkCount countMarks(const QImage &frame, QPointF centre, int half) {
    MarkCount count;
    for (int y = int(centre.y()) - half; y <= int(centre.y()) + half; ++y) {
        for (int x = int(centre.x()) - half; x <= int(centre.x()) + half; ++x) {
            if (!frame.rect().contains(x, y)) {
                continue;
            }
            const QColor colour = frame.pixelColor(x, y);
            const int r = colour.red(), g = colour.green(), b = colour.blue();
            if (r < 60 && g < 60 && b < 60) {
                ++count.dark;
            }
            if (g > 70 && g > r + 30 && g > b + 30) {
                ++count.green;
            }
        }
    }
    return count;
}

} // namespace

// After the flip's end the coin shows the asked face: a grab of the frame finds that face's own
// marker colour in the coin's area, and not the other face's.
TEST(CoinSceneRenderTest, LandsShowingTheAskedFace) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        GTEST_SKIP() << "needs a display with OpenGL (run under Xvfb)";
    }
    TemporaryStorage storage;
    CoinScene scene;
    QQuickItem *coin = scene.scene();
    ASSERT_TRUE(coin);
    for (const char *side : {"heads", "tails", "heads"}) {
        QSignalSpy ended(coin, SIGNAL(flipEnded()));
        coin->setProperty("targetFlipSide", QString::fromLatin1(side));
        ASSERT_TRUE(ended.wait(5000)) << side;
        EXPECT_EQ(ended.count(), 1) << side;
        QVariant point;
        QMetaObject::invokeMethod(coin, "coinCentre", Q_RETURN_ARG(QVariant, point));
        const QPointF centre = coin->mapToScene(point.toPointF());
        const QImage frame = scene.capture(QStringLiteral("coin-scene-") + side);
        const MarkCount marks = countMarks(frame, centre, 50);
        if (QLatin1String(side) == QLatin1String("heads")) {
            EXPECT_GT(marks.dark, 100) << "heads shows its dark marks";
            EXPECT_LT(marks.green, 20) << "and not the tails' green";
        } else {
            EXPECT_GT(marks.green, 100) << "tails shows its green stalks";
            EXPECT_LT(marks.dark, 20) << "and not the heads' dark marks";
        }
        // The owner clears the side once the flip has ended.
        coin->setProperty("targetFlipSide", QString());
    }
}

// The coin rests in the middle of its scene, whatever space the scene takes (the phone's and
// the tablet's coin screen above their buttons, the onboarding's demo area): a grab finds the
// heads' marks there.
TEST(CoinSceneRenderTest, TheCoinRestsInTheMiddleOfItsScene) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        GTEST_SKIP() << "needs a display with OpenGL (run under Xvfb)";
    }
    TemporaryStorage storage;
    for (const QSize size : {QSize(390, 700), QSize(1024, 1220), QSize(390, 460)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        CoinScene scene(size);
        QQuickItem *coin = scene.scene();
        ASSERT_TRUE(coin);
        const QImage frame = scene.capture(
            QStringLiteral("coin-scene-resting-%1x%2").arg(size.width()).arg(size.height()));
        QVariant point;
        QMetaObject::invokeMethod(coin, "coinCentre", Q_RETURN_ARG(QVariant, point));
        const QPointF centre = coin->mapToScene(point.toPointF());
        EXPECT_NEAR(centre.x(), size.width() / 2.0, 2);
        EXPECT_NEAR(centre.y(), size.height() / 2.0, 0.02 * size.height());
        EXPECT_GT(countMarks(frame, QPointF(size.width() / 2.0, size.height() / 2.0), 30).dark,
                  100);
        EXPECT_LT(countMarks(frame, QPointF(size.width() / 2.0, 0.85 * size.height()), 30).dark, 5)
            << "nothing of the coin is left where it used to rest";
    }
}

// The onboarding's coin demo: its scene takes the demo's area, so after the demo's flip the
// coin rests in the middle of it.
TEST(CoinSceneRenderTest, TheOnboardingCoinRestsInTheMiddleOfTheDemo) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        GTEST_SKIP() << "needs a display with OpenGL (run under Xvfb)";
    }
    TemporaryStorage storage;
    const QSize size(390, 590);
    CoinScene scene(size, R"(
        import QtQuick
        import Zerezozu
        OnboardingCoin { anchors.fill: parent; isActive: true }
    )");
    QQuickItem *const demo = scene.root;
    ASSERT_TRUE(demo);
    QQuickItem *coin = nullptr;
    QSignalSpy *ended = nullptr;
    const auto forget = qScopeGuard([&ended] { delete ended; });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            coin = demo->property("scene").value<QQuickItem *>();
            if (coin != nullptr && ended == nullptr) {
                ended = new QSignalSpy(coin, SIGNAL(flipEnded()));
            }
            return coin != nullptr;
        },
        5000));
    ASSERT_TRUE(ended->wait(5000)) << "the demo flips once";
    const QImage frame = scene.capture(QStringLiteral("onboarding-coin-resting"));
    QVariant point;
    QMetaObject::invokeMethod(coin, "coinCentre", Q_RETURN_ARG(QVariant, point));
    const QPointF centre = coin->mapToScene(point.toPointF());
    EXPECT_NEAR(centre.x(), size.width() / 2.0, 2);
    EXPECT_NEAR(centre.y(), size.height() / 2.0, 0.02 * size.height());
    const MarkCount marks = countMarks(frame, centre, 30);
    EXPECT_GT(marks.dark + marks.green, 100) << "one of the faces shows there";
}
