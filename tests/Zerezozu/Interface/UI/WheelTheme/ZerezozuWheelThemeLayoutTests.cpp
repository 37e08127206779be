/*
 * Shows the whole wheel screen in an offscreen window, once per theme and setting, and reads back
 * where the theme put its items and what they say. The theme, the result and the repeat setting
 * all reach the wheel through one surface, so changing any of them means setting a new surface.
 * Translations, the colour scheme and the main scheduler are shared by the process: the fixture or
 * the test sets them before the scene is read and takes them back afterwards.
 */
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Common/Look.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheel.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/QuickScene.h"
#include "tests/Support/SceneCapture.h"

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

// A theme's whole wheel screen in a real (offscreen) window: where its layout puts the name
// and the result, and what its panel reads.
class ThemeLayoutTest : public ::testing::Test {
protected:
    ThemeLayoutTest() {
        // The scheduler and the English texts are in place before any window is created, since the
        // tests compare texts such as the title word for word.
        ZerezozuCore::setMainScheduler(&scheduler);
        Translations::install(QLocale(QLocale::English));
    }
    ~ThemeLayoutTest() override {
        // The window is destroyed while the translations and the scheduler are still there for its
        // items, and only then are both removed.
        window.reset();
        Translations::remove();
        ZerezozuCore::setMainScheduler(nullptr);
    }

    // Builds a new window for the given theme and drops the one before, so wheels and items from
    // an earlier call must not be used again. Returns nullptr, with a failure recorded, if the QML
    // does not load.
    ZerezozuWheel *show(QSize size, const std::string &themeID, bool allowRepeats = true) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Zerezozu\nWindow {\n"
                          "    property alias wheel: wheel\n"
                          "    color: Look.systemBackground\n"
                          "    ZerezozuWheel { id: wheel; anchors.fill: parent }\n}",
                          QUrl());
        window.reset(qobject_cast<QQuickWindow *>(component.create()));
        EXPECT_NE(window, nullptr) << component.errorString().toStdString();
        if (!window) {
            return nullptr;
        }
        window->resize(size);
        auto *const wheel = window->property("wheel").value<ZerezozuWheel *>();
        Preference preference;
        preference.setWheelThemeID(themeID);
        // The preference stores the opposite of the parameter: allowing repeats means nonrepeat is
        // false.
        preference.setNonrepeat(!allowRepeats);
        wheel->setSurface(ZerezozuWheelSurface::zerezozu(
            lunch(), Option({.id = "b", .name = "Sushi"}), preference));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Exposure alone does not mean the layout has settled, so one more frame is awaited before
        // positions are read.
        waitForFrame(window.get());
        return wheel;
    }

    // A missing item is recorded as a failure and returned as null. sceneRect and text turn that
    // into an empty value, so a test can go on and report its other checks.
    QQuickItem *item(const char *objectName) const {
        auto *const found = findInScene(window.get(), QString::fromLatin1(objectName));
        if (!found) {
            ADD_FAILURE() << "no " << objectName;
        }
        return found;
    }

    QRectF sceneRect(const char *objectName) const {
        QQuickItem *const found = item(objectName);
        return found ? found->mapRectToScene(QRectF(0, 0, found->width(), found->height()))
                     : QRectF();
    }

    QString text(const char *objectName) const {
        QQuickItem *const found = item(objectName);
        return found ? found->property("text").toString() : QString();
    }

    void save(const QString &name) const { keepSceneCapture(window->grabWindow(), name); }

    // Five options, two of which cannot win (one off, one of weight 0).
    static Zerezozu lunch() {
        // Pizza, Sushi and Tacos can win; Soup is switched off and Salad weighs nothing. This is
        // where the panels' 3 / 5 comes from.
        return Zerezozu(
            {.id = "D",
             .icon = "🍔",
             .name = "What's for lunch?",
             .options = {Option({.id = "a", .name = "Pizza"}), Option({.id = "b", .name = "Sushi"}),
                         Option({.id = "c", .name = "Tacos"}),
                         Option({.id = "d", .name = "Soup", .enabled = false}),
                         Option({.id = "e", .name = "Salad", .weight = 0.0f})},
             .language = "en"});
    }

    ZerezozuCore::VirtualScheduler scheduler;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(ThemeLayoutTest, SpotlightUnderlinesTheHeadlineAboveTheResult) {
    ASSERT_NE(show({422, 732}, "spotlight"), nullptr);
    const QRectF display = sceneRect("spotlightZerezozuWheelDisplay");
    const QRectF title = sceneRect("spotlightZerezozuWheelTitleText");
    const QRectF bar = sceneRect("spotlightZerezozuWheelUnderline");
    const QRectF result = sceneRect("spotlightZerezozuWheelResultText");
    const double middle = display.top() + display.height() / 2;
    EXPECT_EQ(text("spotlightZerezozuWheelTitleText"), QStringLiteral("What's for lunch?"));
    EXPECT_EQ(text("spotlightZerezozuWheelResultText"), QStringLiteral("Sushi"));
    // The bar is the lowest 3 points of the title's 8 of padding, at the upper half's bottom;
    // the result starts 8 below it.
    EXPECT_NEAR(bar.bottom(), middle - 4, 0.5);
    EXPECT_NEAR(bar.height(), 3, 1e-9);
    // The title's text ends 8 above the bar's lower edge, which is 12 above the middle: 4 from the
    // bar's position and 8 of padding.
    EXPECT_NEAR(title.bottom(), bar.bottom() - 8, 0.5);
    EXPECT_NEAR(result.top(), middle + 4, 0.5);
    // As wide as the headline's text, not its padding.
    auto *const titleItem = item("spotlightZerezozuWheelTitleText");
    // contentWidth is the width of the text itself, while the item's width could be larger.
    EXPECT_NEAR(bar.width(), titleItem->property("contentWidth").toDouble(), 0.5);
    EXPECT_LT(bar.width(), display.width() - 32 + 0.5);
    EXPECT_NEAR(bar.center().x(), display.center().x(), 0.5);
    save(QStringLiteral("theme-spotlight"));
}

// Both themes show the same facts under different object names, so one table drives them. They
// differ in the repeat setting: instrument runs with repeats allowed, alloy without, and one badge
// is expected in either case.
TEST_F(ThemeLayoutTest, InstrumentAndAlloyPanelsReadTitleResultCountAndBadges) {
    const struct {
        const char *theme;
        const char *panel, *title, *result, *count, *badges;
        bool allowRepeats;
        int badgeCount;
    } cases[] = {
        {"instrument", "instrumentBezel", "instrumentTitle", "instrumentResult", "instrumentCount",
         "instrumentBadges", true, 1},
        {"alloy", "alloyPanel", "alloyTitle", "alloyResult", "alloyCount", "alloyBadges", false, 1},
    };
    for (const auto &c : cases) {
        // Adds the theme's name to any failure in this round of the loop.
        SCOPED_TRACE(c.theme);
        ASSERT_NE(show({422, 732}, c.theme, c.allowRepeats), nullptr);
        EXPECT_EQ(text(c.title), QStringLiteral("What's for lunch?"));
        EXPECT_EQ(text(c.result), QStringLiteral("Sushi"));
        // Three of five can win.
        EXPECT_EQ(text(c.count), QStringLiteral("3 / 5"));
        EXPECT_EQ(item(c.badges)->childItems().size() - 1, c.badgeCount); // less the repeater
        // The title above the result, both inside the panel, the panel above the wheel.
        const QRectF panel = sceneRect(c.panel);
        const QRectF title = sceneRect(c.title);
        const QRectF result = sceneRect(c.result);
        EXPECT_LT(title.bottom(), result.top() + 0.5);
        // Negative margins widen the panel by half a point on each side, so an item flush with its
        // edge still counts as inside.
        EXPECT_TRUE(panel.adjusted(-0.5, -0.5, 0.5, 0.5).contains(title));
        EXPECT_TRUE(panel.adjusted(-0.5, -0.5, 0.5, 0.5).contains(result));
        const QRectF wheel = sceneRect("zerezozuSpinWheel");
        EXPECT_LT(panel.bottom(), wheel.top() + 0.5);
        save(QStringLiteral("theme-") + QLatin1String(c.theme));
    }
}

TEST_F(ThemeLayoutTest, InstrumentResultKeepsTwoLinesOfHeightWhateverTheResult) {
    ZerezozuWheel *const wheel = show({422, 732}, "instrument");
    ASSERT_NE(wheel, nullptr);
    // The height with the short result Sushi is the measure for the comparison at the end.
    const double height = sceneRect("instrumentResultRow").height();
    wheel->setSurface(ZerezozuWheelSurface::zerezozu(
        lunch(), Option({.id = "a", .name = "A very long result that takes two lines or more"}),
        Preference()));
    Preference preference;
    // A surface brings its whole preference with it, so the theme must be named again or the
    // instrument items would not be the ones looked up below.
    preference.setWheelThemeID(std::string("instrument"));
    wheel->setSurface(ZerezozuWheelSurface::zerezozu(lunch(), std::nullopt, preference));
    waitForFrame(window.get());
    EXPECT_EQ(text("instrumentResult"), QStringLiteral("???"));
    // The placeholder needs a single line, yet the row is as high as before, so the items around
    // it do not move when a result arrives.
    EXPECT_NEAR(sceneRect("instrumentResultRow").height(), height, 1e-9);
}

// Every theme on a phone and a tablet, light and dark: the wheel and the theme's display never
// overlap, and the scene is kept for looking at.
TEST_F(ThemeLayoutTest, EveryThemeOnPhoneAndTabletInBothSchemes) {
    const struct {
        const char *theme, *display;
    } themes[] = {
        {"default", "defaultZerezozuWheelDisplay"},
        {"spotlight", "spotlightZerezozuWheelDisplay"},
        {"instrument", "instrumentZerezozuWheelDisplay"},
        {"alloy", "alloyZerezozuWheelDisplay"},
    };
    const struct {
        const char *name;
        QSize size;
    } devices[] = {{"phone", {390, 760}}, {"tablet", {1024, 1300}}};
    for (const char *scheme : {"light", "dark"}) {
        // The scheme is set before the window is built, so the scene is drawn in it from its first
        // frame. Two schemes, four themes and two devices make 16 scenes.
        Look::shared().overrideColorScheme(QString::fromLatin1(scheme));
        for (const auto &theme : themes) {
            for (const auto &device : devices) {
                SCOPED_TRACE(std::string(theme.theme) + " " + device.name + " " + scheme);
                ASSERT_NE(show(device.size, theme.theme), nullptr);
                const QRectF display = sceneRect(theme.display);
                const QRectF wheel = sceneRect("zerezozuSpinWheel");
                // The display is shrunk by half a point on each side first, so edges that merely
                // touch are not taken for an overlap.
                EXPECT_FALSE(display.adjusted(0.5, 0.5, -0.5, -0.5).intersects(wheel));
                // A display collapsed to nothing would pass the overlap check, so a minimum height
                // is required as well.
                EXPECT_GT(display.height(), 40);
                // The three parts keep the names apart, for example theme-alloy-phone-dark.
                save(QStringLiteral("theme-%1-%2-%3")
                         .arg(QLatin1String(theme.theme), QLatin1String(device.name),
                              QLatin1String(scheme)));
            }
        }
    }
    // Look is a single shared object, so the override would carry over into later tests.
    Look::shared().setColorSchemeOverride(std::nullopt);
}

TEST_F(ThemeLayoutTest, ContainerColourFollowsTheScheme) {
    ZerezozuWheel *const wheel = show({422, 732}, "instrument");
    ASSERT_NE(wheel, nullptr);
    ZerezozuWheelThemeLayout *const layout = wheel->content();
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->hasContainerColor());
    // Taken with no override set by this test; the same value must come back once the dark
    // override is removed.
    const QColor light = layout->containerColor();
    QSignalSpy changes(layout, &ZerezozuWheelThemeLayout::containerColorChanged);
    Look::shared().overrideColorScheme(QStringLiteral("dark"));
    // At least one signal is required, not exactly one, because a scheme change may announce the
    // colour more than once.
    EXPECT_GE(changes.count(), 1);
    EXPECT_NE(layout->containerColor(), light);
    // The frame is needed for the capture; the colour itself has already been checked without one.
    waitForFrame(window.get());
    save(QStringLiteral("theme-instrument-dark"));
    Look::shared().setColorSchemeOverride(std::nullopt);
    EXPECT_EQ(layout->containerColor(), light);
}

} // namespace
