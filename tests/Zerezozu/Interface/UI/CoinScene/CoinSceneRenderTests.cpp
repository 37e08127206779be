#include "tests/Support/QuickScene.h"
#include "tests/Support/TemporaryStorage.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPointF>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The coin scene on its own, in a phone-sized window.
class CoinScene : public QuickScene {
public:
    CoinScene() {
        root = loadItem(R"(
            import QtQuick
            Loader { source: "qrc:/qt-project.org/imports/Zerezozu/UI/Coin/CoinSceneView.qml" }
        )",
                        QSize(390, 600));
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
