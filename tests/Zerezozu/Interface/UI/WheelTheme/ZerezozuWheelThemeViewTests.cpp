#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/QuickScene.h"
#include "tests/Support/SceneCapture.h"
#include "tests/Zerezozu/Interface/UI/ZerezozuWheel/WheelScreenTestSupport.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The theme and palette screen as the options sheet pushes it, over the app's preference store.
class ThemeScreenTest : public ::testing::Test {
protected:
    ~ThemeScreenTest() override {
        window.reset();
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
    }

    // Installed first, removed last: the wheels run on it.
    struct InstalledScheduler {
        InstalledScheduler() { ZerezozuCore::setMainScheduler(&scheduler); }
        ~InstalledScheduler() { ZerezozuCore::setMainScheduler(nullptr); }
        ZerezozuCore::VirtualScheduler scheduler;
    };

    void show(std::optional<Platform::SystemVersion> version) {
        Platform::PlatformInfo::setSystemVersion(version);
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls.Basic\nimport Zerezozu\n"
                          "Window {\n"
                          "    property PreferenceStore store\n"
                          "    StackView {\n"
                          "        anchors.fill: parent\n"
                          "        initialItem: ZerezozuWheelThemeView { preferenceStore: store }\n"
                          "    }\n}",
                          QUrl());
        window.reset(qobject_cast<QQuickWindow *>(component.createWithInitialProperties(
            {{QStringLiteral("store"), QVariant::fromValue(&stores.preferences())}})));
        ASSERT_NE(window, nullptr) << component.errorString().toStdString();
        window->resize(390, 844);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        waitForFrame(window.get());
    }

    QQuickItem *item(const QString &objectName) const {
        return findInScene(window.get(), objectName);
    }

    // How many items under the window are named `name`.
    int countNamed(const QString &name) const {
        int count = 0;
        QList<QQuickItem *> pending{window->contentItem()};
        while (!pending.isEmpty()) {
            QQuickItem *const next = pending.takeFirst();
            count += next->objectName() == name;
            pending.append(next->childItems());
        }
        return count;
    }

    // Which of `names` carry a visible check mark named `check`.
    std::vector<QString> marked(const QStringList &names, const QString &check) const {
        std::vector<QString> result;
        for (const QString &name : names) {
            QQuickItem *const owner = item(name);
            if (!owner) {
                ADD_FAILURE() << "no " << name.toStdString();
                continue;
            }
            QQuickItem *const mark = findInTree(owner, check);
            if (mark && mark->isVisible()) {
                result.push_back(name);
            }
        }
        return result;
    }

    void tap(const QString &objectName) {
        QQuickItem *const target = item(objectName);
        ASSERT_NE(target, nullptr) << objectName.toStdString();
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, 20));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
        waitForFrame(window.get());
    }

    InstalledScheduler installed;
    WheelScreenTest::Stores stores;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(ThemeScreenTest, CardPickerMarksTheCurrentChoiceAndAPickMovesTheMark) {
    show(Platform::SystemVersion{26, 0});
    ASSERT_NE(item(QStringLiteral("zerezozuWheelThemePreviewPicker")), nullptr);
    const QStringList themeCards{"card_default", "card_spotlight", "card_instrument", "card_alloy"};
    EXPECT_EQ(marked(themeCards, QStringLiteral("cardCheck")),
              std::vector<QString>{QStringLiteral("card_default")});
    EXPECT_NE(item(QStringLiteral("card_pastel")), nullptr);
    // Every card holds a live miniature wheel.
    EXPECT_EQ(countNamed(QStringLiteral("catalogPreviewWheel")), 4 + 10);
    keepSceneCapture(window->grabWindow(), QStringLiteral("picker-cards"));

    tap(QStringLiteral("card_spotlight"));
    EXPECT_EQ(stores.preferences().storedPreference().wheelThemeID(),
              std::optional<std::string>("spotlight"));
    EXPECT_EQ(marked(themeCards, QStringLiteral("cardCheck")),
              std::vector<QString>{QStringLiteral("card_spotlight")});
    EXPECT_FALSE(stores.preferences().storedPreference().wheelPaletteID());
}

// The chosen cards are in view: the screen opens with the chosen theme and palette scrolled
// fully into their rows, also the last ones; a card picked while partly out of view comes
// fully into it.
TEST_F(ThemeScreenTest, TheChosenCardsAreInView) {
    for (const auto &[width, height] : {std::pair{390, 844}, std::pair{1024, 1366}}) {
        SCOPED_TRACE(width);
        Preference preference = stores.preferences().storedPreference();
        preference.setWheelThemeID("alloy");
        preference.setWheelPaletteID("pastel");
        stores.preferences().setStoredPreference(preference);
        show(Platform::SystemVersion{26, 0});
        window->resize(width, height);
        waitForFrame(window.get());
        const auto inView = [this](const char *rowName, const char *cardName) {
            QQuickItem *const row = item(QString::fromLatin1(rowName));
            QQuickItem *const card = item(QString::fromLatin1(cardName));
            if (row == nullptr || card == nullptr) {
                ADD_FAILURE() << "no " << rowName << " or " << cardName;
                return false;
            }
            const QRectF shown =
                card->mapRectToItem(row, QRectF(0, 0, card->width(), card->height()));
            return shown.left() >= 0 && shown.right() <= row->width();
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return inView("themeRow", "card_alloy"); }, 2000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return inView("paletteRow", "card_pastel"); }, 2000));
        keepSceneCapture(window->grabWindow(),
                         QStringLiteral("picker-chosen-in-view-%1").arg(width));

        // A card half out of view at the row's end, picked there, comes fully into view.
        QQuickItem *const paletteRow = item(QStringLiteral("paletteRow"));
        QQuickItem *const macaron = item(QStringLiteral("card_macaron"));
        const QPointF cardInRow = macaron->mapToItem(
            paletteRow->property("contentItem").value<QQuickItem *>(), QPointF(0, 0));
        paletteRow->setProperty("contentX",
                                cardInRow.x() + macaron->width() / 2 - paletteRow->width());
        waitForFrame(window.get());
        ASSERT_FALSE(inView("paletteRow", "card_macaron"));
        const QPointF visiblePart(paletteRow->mapToScene(QPointF(paletteRow->width() - 10, 0)).x(),
                                  macaron->mapToScene(QPointF(0, 30)).y());
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, visiblePart.toPoint());
        EXPECT_EQ(stores.preferences().storedPreference().wheelPaletteID(),
                  std::optional<std::string>("macaron"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return inView("paletteRow", "card_macaron"); }, 2000));
    }
}

TEST_F(ThemeScreenTest, FormPickerBeforeSystem17) {
    show(Platform::SystemVersion{16, 4});
    EXPECT_EQ(item(QStringLiteral("zerezozuWheelThemePreviewPicker")), nullptr);
    ASSERT_NE(item(QStringLiteral("zerezozuWheelThemeFallbackPicker")), nullptr);
    const QStringList paletteRows{"row_vibrant", "row_california"};
    EXPECT_EQ(marked(paletteRows, QStringLiteral("rowCheck")),
              std::vector<QString>{QStringLiteral("row_vibrant")});
    keepSceneCapture(window->grabWindow(), QStringLiteral("picker-form"));

    tap(QStringLiteral("row_california"));
    EXPECT_EQ(stores.preferences().storedPreference().wheelPaletteID(),
              std::optional<std::string>("california"));
    EXPECT_FALSE(stores.preferences().storedPreference().wheelThemeID());
    EXPECT_EQ(marked(paletteRows, QStringLiteral("rowCheck")),
              std::vector<QString>{QStringLiteral("row_california")});
}

} // namespace
