/*
 * Draws a ten-segment wheel for each pairing of three themes with the light and dark schemes, six
 * renders in all, and saves each one as a PNG. A pass sets the window colour, geometry, items,
 * configuration and scheme on a scene of its own, and only then grabs the frame. The background
 * colour is kept from the start of the pass, because the final check compares a pixel of the frame
 * with it.
 */
#include "Platform/Appearance/SystemColor.h"
#include "WheelScene.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace SpinWheel;
using SpinWheelQuickTesting::ColorItem;
using SpinWheelQuickTesting::WheelScene;

namespace {

// A palette-coloured item with a title.
class TitledItem final : public SpinWheelItem {
public:
    explicit TitledItem(std::string title)
        : m_title(std::move(title)) {}
    float weight() const override { return 1; }
    bool enabled() const override { return true; }
    // The title doubles as the id, so titles within one wheel must differ for the ids to differ.
    std::string id() const override { return m_title; }
    std::string title() const override { return m_title; }
    std::optional<QColor> customColor() const override { return std::nullopt; }

protected:
    bool isEqual(const SpinWheelItem &other) const override {
        // The pointer form of the cast gives null for another item type, which then compares
        // unequal instead of throwing.
        const auto *item = dynamic_cast<const TitledItem *>(&other);
        return item && item->m_title == m_title;
    }

private:
    std::string m_title;
};

struct ThemeCase {
    const char *name;
    // A factory rather than a finished theme: each render calls it and gets a theme of its own.
    std::function<SpinWheelTheme()> make;
};

// Renders every built-in theme in both schemes to <temp>/wheel-<theme>-<scheme>.png, for a look
// by eye, and checks that each drew its wheel (the rim is not the window's background).
TEST(SpinWheelScreenshotTest, RendersEveryThemeInBothSchemes) {
    const ThemeCase themes[] = {
        {"default", SpinWheelThemes::defaultTheme},
        {"alloy", SpinWheelThemes::alloy},
        {"instrument", SpinWheelThemes::instrument},
    };
    for (const ThemeCase &theme : themes) {
        for (const bool dark : {false, true}) {
            WheelScene scene(QSize(390, 390));
            const QColor background = Platform::Appearance::systemColor(
                Platform::Appearance::SystemColor::systemBackground,
                dark ? Platform::Appearance::ColorScheme::dark
                     : Platform::Appearance::ColorScheme::light);
            scene.window->setColor(background);
            // Room around the wheel for what a theme draws outside its square.
            scene.root->setPosition(QPointF(20, 20));
            // 390 less 350 leaves 40, so the offset of 20 gives the same margin on all four sides.
            scene.root->setSize(QSizeF(350, 350));
            SpinWheelItems items;
            for (const char *title : {"Pizza", "Sushi", "Tacos", "Ramen", "Curry", "Burgers",
                                      "Dumplings", "Salad", "Pho", "Falafel"})
                items.push_back(std::make_shared<const TitledItem>(title));
            scene.wheel->setItems(items);
            scene.wheel->setConfig(SpinWheelConfig(false, true, 3, true,
                                                   WheelPalette::defaultPalette(), theme.make(),
                                                   0.3, SpinWheelState::idle()));
            scene.wheel->setColorScheme(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            const QImage image = scene.grab();
            const QString path = QDir::temp().filePath(
                QStringLiteral("wheel-%1-%2.png")
                    .arg(QLatin1String(theme.name),
                         dark ? QStringLiteral("dark") : QStringLiteral("light")));
            EXPECT_TRUE(image.save(path)) << path.toStdString();
            // One pixel is sampled, so this shows that something was painted there; whether the
            // theme looks right is left to the saved picture.
            EXPECT_NE(image.pixelColor(scene.underPointer(0.7)), background) << theme.name;
        }
    }
}

} // namespace
