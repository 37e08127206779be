#include "Zerezozu/Domain/Models/CoinType.h"
#include "tests/Support/QuickScene.h"
#include "tests/Zerezozu/Interface/UI/Number/NumberToolTestSupport.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The coin options sheet's content on its own, over a preference store.
class CoinOptionsScene : public QuickScene {
public:
    CoinOptionsScene(PreferenceStore &store, QSize size) {
        root = loadItem(R"(
            import QtQuick
            import Zerezozu
            CoinOptionView {}
        )",
                        size);
        if (root != nullptr) {
            root->setProperty("preferenceStore", QVariant::fromValue(&store));
        }
    }

    // Whether the design's card lies wholly inside the list's width, clear of its margins.
    bool inView(const char *coin) const {
        auto *const list = find("coinList");
        auto *const cell = find(QStringLiteral("coinPreviewCell_") + QString::fromLatin1(coin));
        if (list == nullptr || cell == nullptr) {
            return false;
        }
        const QRectF shown = cell->mapRectToItem(list, QRectF(0, 0, cell->width(), cell->height()));
        return shown.left() >= list->property("leftMargin").toReal() - 0.5 &&
               shown.right() <= list->width() - list->property("rightMargin").toReal() + 0.5;
    }

    QQuickItem *root = nullptr;
};

} // namespace

// The sheet opens with the chosen design in view, the last one too; a design chosen while
// partly shown at the edge comes fully into view.
TEST(CoinOptionViewTest, TheChosenDesignIsInView) {
    for (const QSize size : {QSize(390, 422), QSize(1024, 683)}) {
        SCOPED_TRACE(size.width());
        ToolTest::Tools tools(false);
        tools.changePreference(
            [](Preference &preference) { preference.setCoinType(CoinType::chip); });
        CoinOptionsScene scene(tools.preferences(), size);
        ASSERT_NE(scene.root, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&] { return scene.inView("chip"); }, 2000));
        scene.capture(QStringLiteral("coin-options-chosen-in-view-%1").arg(size.width()));

        auto *const list = scene.find("coinList");
        list->setProperty("contentX", -list->property("leftMargin").toReal());
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene.inView("panda"); }, 2000));
        ASSERT_FALSE(scene.inView("chip"));
        // The first design not wholly shown, chosen by a tap on its visible part.
        for (const char *coin : {"chinese", "rome", "pirate", "constantine"}) {
            if (scene.inView(coin)) {
                continue;
            }
            const QQuickItem *const cell =
                scene.find(QStringLiteral("coinPreviewCell_") + QString::fromLatin1(coin));
            const QPointF left = cell->mapToScene(QPointF(0, cell->height() / 2));
            ASSERT_LT(left.x(), size.width() - 20) << coin << " shows in part";
            scene.tap(QPoint(size.width() - 10, int(left.y())));
            EXPECT_EQ(tools.preferences().storedPreference().coinType(),
                      coinTypeFromRawValue(coin));
            EXPECT_TRUE(QTest::qWaitFor([&] { return scene.inView(coin); }, 2000)) << coin;
            break;
        }
    }
}
