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
