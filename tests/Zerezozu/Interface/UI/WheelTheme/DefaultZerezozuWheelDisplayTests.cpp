/*
 * Checks the default wheel display twice: its size rules as plain numbers, and the finished layout
 * in an offscreen window. The fixture builds a window from a few lines of QML, gives the wheel a
 * surface holding the decision and its result, and waits until the window is exposed. The tests
 * then find items by object name and compare their scene rectangles with the spacing the metrics
 * promise, or click on them. A virtual scheduler is the main scheduler for as long as a window
 * exists.
 */
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/UI/WheelTheme/DefaultZerezozuWheelDisplayMetrics.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheel.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/QuickScene.h"
#include "tests/Support/SceneCapture.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using ZerezozuCore::Option;
using ZerezozuCore::Zerezozu;

namespace {

// The limit is strict: 419.9 is still compact, 420 is regular. The spacing also gives way to very
// low regions so that it does not exceed the height: 30 keeps the full 16, 10 gets 10 and 0 gets
// 0. The font sizes and the padding do not shrink any further.
TEST(DefaultZerezozuWheelDisplayMetricsTest, CompactBelow420) {
    const struct {
        double height;
        bool compact;
        double stackSpacing;
        double nameFont;
        double padding;
        double icon;
        double result;
    } cases[] = {
        {419, true, 16, 20, 16, 45, 28},  {419.9, true, 16, 20, 16, 45, 28},
        {420, false, 32, 28, 20, 55, 50}, {1000, false, 32, 28, 20, 55, 50},
        {30, true, 16, 20, 16, 45, 28},   {10, true, 10, 20, 16, 45, 28},
        {0, true, 0, 20, 16, 45, 28},
    };
    for (const auto &testCase : cases) {
        const auto metrics = DefaultZerezozuWheelDisplayMetrics::forRegionHeight(testCase.height);
        EXPECT_EQ(metrics.isCompact, testCase.compact) << testCase.height;
        EXPECT_EQ(metrics.stackSpacing(testCase.height), testCase.stackSpacing) << testCase.height;
        EXPECT_EQ(metrics.nameFontSize(), testCase.nameFont) << testCase.height;
        EXPECT_EQ(metrics.namePadding(), testCase.padding) << testCase.height;
        EXPECT_EQ(metrics.iconFontSize(), testCase.icon) << testCase.height;
        EXPECT_EQ(metrics.resultFontSize(), testCase.result) << testCase.height;
    }
}

TEST(DefaultZerezozuWheelDisplayMetricsTest, CornerRadiusGrowsFromSystem26) {
    const struct {
        Platform::SystemVersion version;
        double compact;
        double regular;
    } cases[] = {
        {{18, 0, 0}, 12, 16},
        {{26, 0, 0}, 16, 24},
    };
    for (const auto &testCase : cases) {
        // The version has to be set before the radius is read. Heights 100 and 500 lie on either
        // side of the 420 limit, so both sizes are checked for each version.
        Platform::PlatformInfo::setSystemVersion(testCase.version);
        EXPECT_EQ(DefaultZerezozuWheelDisplayMetrics::forRegionHeight(100).nameCornerRadius(),
                  testCase.compact);
        EXPECT_EQ(DefaultZerezozuWheelDisplayMetrics::forRegionHeight(500).nameCornerRadius(),
                  testCase.regular);
    }
    // The version override outlives the test, so it is removed for the tests that follow.
    Platform::PlatformInfo::setSystemVersion(std::nullopt);
}

// The Classic layout as the wheel screen shows it, in a real (offscreen) window.
class ClassicLayoutTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the scheduler is complete when its address is
    // handed out.
    ClassicLayoutTest() { ZerezozuCore::setMainScheduler(&scheduler); }
    ~ClassicLayoutTest() override {
        // The window goes first, while the scheduler its items may use is still installed. The
        // pointer is then cleared before the scheduler member itself is destroyed.
        window.reset();
        ZerezozuCore::setMainScheduler(nullptr);
    }

    // Replaces the window of an earlier call, which makes wheels returned before invalid. The
    // returned wheel belongs to the new window. The result is nullptr if the QML could not be
    // created.
    ZerezozuWheel *show(QSize size, const Zerezozu &zerezozu, std::optional<Option> result) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Zerezozu\nWindow {\n"
                          "    property alias wheel: wheel\n"
                          "    ZerezozuWheel { id: wheel; anchors.fill: parent }\n}",
                          QUrl());
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        // EXPECT and an explicit return are used because ASSERT works only in functions that
        // return void.
        EXPECT_NE(window, nullptr) << component.errorString().toStdString();
        if (!window) {
            return nullptr;
        }
        window->resize(size);
        auto *const wheel = window->property("wheel").value<ZerezozuWheel *>();
        // The surface is set before the window is shown, so the first frame already has the
        // decision and the result.
        wheel->setSurface(ZerezozuWheelSurface::zerezozu(zerezozu, std::move(result), {}));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return wheel;
    }

    // Gives the item's rectangle in window coordinates, so that items with different parents can
    // be compared. A missing item is recorded as a failure and yields an empty rectangle.
    QRectF sceneRect(const char *objectName) const {
        auto *const item = window->findChild<QQuickItem *>(QString::fromLatin1(objectName));
        if (!item) {
            ADD_FAILURE() << "no " << objectName;
            return {};
        }
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }

    void save(const QString &name) const { keepSceneCapture(window->grabWindow(), name); }

    static Zerezozu lunch(std::optional<std::string> icon) {
        return Zerezozu(
            {.id = "D",
             .icon = std::move(icon),
             .name = "What's for lunch?",
             .options = {Option({.id = "a", .name = "Pizza"}), Option({.id = "b", .name = "Sushi"}),
                         Option({.id = "c", .name = "Tacos"})},
             .language = "en"});
    }

    // Members are destroyed in reverse order, so the window must stay below the engine that
    // created its items.
    ZerezozuCore::VirtualScheduler scheduler;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(ClassicLayoutTest, NameAboveTheMiddleResultBelowIconOnTheCardEdge) {
    const struct {
        const char *name;
        QSize window;
        bool icon;
        double spacing;
    } cases[] = {
        // 390 × 844 less the padding: the display region is 260 high, compact.
        {"phone", {422, 732}, true, 16},
        // A tablet: the display region is 400.2 high, still compact.
        {"tablet", {1056, 1398}, true, 16},
        // Landscape: the display region is the full height, regular.
        {"landscape", {1032, 732}, false, 32},
    };
    for (const auto &testCase : cases) {
        ZerezozuWheel *const wheel = show(
            testCase.window, lunch(testCase.icon ? std::optional<std::string>("🍔") : std::nullopt),
            Option({.id = "b", .name = "Sushi"}));
        ASSERT_NE(wheel, nullptr);
        const QRectF display = sceneRect("defaultZerezozuWheelDisplay");
        const QRectF card = sceneRect("defaultZerezozuWheelNameCard");
        const QRectF result = sceneRect("defaultZerezozuWheelResultText");
        const double middle = display.top() + display.height() / 2;
        // Half of the spacing lies on each side of the middle. Compact: the card ends 8 above it
        // and the result starts 8 below. Regular: 16 and 16. The tolerance of 0.5 absorbs rounding
        // to whole pixels.
        EXPECT_NEAR(card.bottom(), middle - testCase.spacing / 2, 0.5) << testCase.name;
        EXPECT_NEAR(result.top(), middle + testCase.spacing / 2, 0.5) << testCase.name;
        EXPECT_NEAR(card.center().x(), display.center().x(), 0.5) << testCase.name;
        EXPECT_LE(card.width(), display.width() + 0.5) << testCase.name;
        auto *const icon = window->findChild<QQuickItem *>("defaultZerezozuWheelIcon");
        ASSERT_NE(icon, nullptr);
        // The icon item exists without an icon too and is merely hidden, so it can be looked up in
        // all three cases.
        EXPECT_EQ(icon->isVisible(), testCase.icon) << testCase.name;
        if (testCase.icon) {
            // The icon's centre is 8 above the card's top edge, so it overlaps the card.
            EXPECT_NEAR(sceneRect("defaultZerezozuWheelIcon").center().y(), card.top() - 8, 0.5)
                << testCase.name;
        }
        save(QStringLiteral("classic-") + QLatin1String(testCase.name));
    }
}

TEST_F(ClassicLayoutTest, TappingTheNameCardRunsTheTitleAction) {
    ZerezozuWheel *const wheel = show({422, 732}, lunch("🍔"), std::nullopt);
    ASSERT_NE(wheel, nullptr);
    // The spy watches the wheel's signal while calls, further down, counts the callback. Without
    // interactions the signal must stay silent as well.
    QSignalSpy taps(wheel, &ZerezozuWheel::titleTapped);
    const QPointF cardCentre = sceneRect("defaultZerezozuWheelNameCard").center();

    // Not tappable: the card does nothing.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, cardCentre.toPoint());
    EXPECT_EQ(taps.count(), 0);

    int calls = 0;
    ZerezozuWheelInteractions interactions;
    interactions.onTitleTap = [&calls] { ++calls; };
    wheel->setInteractions(std::move(interactions));
    // Lets the scene take up the new interactions before the second click on the same point.
    waitForFrame(window.get());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, cardCentre.toPoint());
    EXPECT_EQ(taps.count(), 1);
    EXPECT_EQ(calls, 1);

    auto *const result = window->findChild<QQuickItem *>("defaultZerezozuWheelResultText");
    ASSERT_NE(result, nullptr);
    // Without a result the text item shows three question marks instead of staying empty.
    EXPECT_EQ(result->property("text").toString(), QStringLiteral("???"));
    save(QStringLiteral("classic-no-result"));
}

} // namespace
