#include "Packages/SpinWheel/Quick/SliceLayer.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Packages/SpinWheel/Sources/Slices/WheelSliceBuilder.h"
#include "WheelScene.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace SpinWheel;
using SpinWheelQuickTesting::ColorItem;

namespace {

constexpr double layerWidth = 300;
constexpr double ratio = 2;

std::vector<WheelSlice> slices(int count, bool titled, SpinWheelTheme theme) {
    SpinWheelItems items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::make_shared<const ColorItem>(
            "s" + std::to_string(i), QColor::fromHsv((i * 47) % 360, 200, 220),
            titled ? "Option " + std::to_string(i) : std::string()));
    const SpinWheelConfig config(false, true, 4, true, WheelPalette::defaultPalette(),
                                 std::move(theme), 0, SpinWheelState::idle());
    return WheelSliceBuilder::buildSlices(items, config, config.initialState);
}

// The layer pixel at `share` of the radius out on the bisector of `slice`.
QColor onBisector(const QImage &layer, const WheelSlice &slice, double radius, int count,
                  double share) {
    const auto context = SpinWheelSliceContext::forSlice(slice, radius, count);
    const double angle = (context.startAngle + context.endAngle) / 2;
    const QPointF point(layerWidth / 2 + std::cos(angle) * radius * share,
                        layerWidth / 2 + std::sin(angle) * radius * share);
    return layer.pixelColor((point * ratio).toPoint());
}

bool near(QColor a, QColor b, int tolerance = 3) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance &&
           std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// Each slice's own colour lies all along its bisector, whatever the count: the composed fills
// put every wedge where the wheel's angles say (the pointer and the taps rely on it).
TEST(SliceLayerTest, EverySliceFillsItsOwnWedge) {
    const SpinWheelTheme theme = SpinWheelThemes::defaultTheme();
    const double radius =
        sliceRadius(layerWidth, theme.contentPadding({QSizeF(layerWidth, layerWidth)}));
    // From 720 a wedge is about two pixels wide at the rim: its pixels are shared.
    for (const int count : {1, 2, 7, 100, 360}) {
        const auto wheel = slices(count, false, theme);
        const QImage layer =
            paintSliceLayer(wheel, theme, layerWidth, ratio, SpinWheelEnvironment{});
        ASSERT_EQ(layer.width(), static_cast<int>(layerWidth * ratio));
        // Thin wedges are only wide enough away from the centre.
        const double inner = count > 100 ? 0.85 : 0.3;
        for (std::size_t i = 0; i < wheel.size();
             i += std::max<std::size_t>(1, wheel.size() / 50)) {
            for (const double share : {inner, 0.9}) {
                const QColor pixel = onBisector(layer, wheel[i], radius, count, share);
                EXPECT_TRUE(near(pixel, wheel[i].backgroundColor, count > 100 ? 12 : 3))
                    << count << " slices, slice " << i << " at " << share << ": "
                    << pixel.name(QColor::HexArgb).toStdString() << " for "
                    << wheel[i].backgroundColor.name().toStdString();
            }
        }
        // Outside the disc nothing is drawn.
        EXPECT_EQ(layer.pixelColor(1, 1).alpha(), 0) << count;
    }
}

// Titles are drawn into the layer below 720 slices and laid out on their bisector near the rim;
// at 720 there are none.
TEST(SliceLayerTest, TitlesLieOnTheirBisectorUntil720Slices) {
    const SpinWheelTheme theme = SpinWheelThemes::instrument();
    const double radius =
        sliceRadius(layerWidth, theme.contentPadding({QSizeF(layerWidth, layerWidth)}));
    const auto countChanged = [&](int count) {
        const auto plain =
            paintSliceLayer(slices(count, false, theme), theme, layerWidth, ratio, {});
        const auto titled =
            paintSliceLayer(slices(count, true, theme), theme, layerWidth, ratio, {});
        int changed = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                changed += plain.pixel(x, y) != titled.pixel(x, y);
        return std::pair{changed, titled};
    };
    const auto [few, titled] = countChanged(6);
    EXPECT_GT(few, 200);
    // The first slice's title starts inside the rim on its bisector: text pixels there.
    const auto wheel = slices(6, true, theme);
    int dark = 0;
    for (double share = 0.45; share < 0.9; share += 0.01)
        dark += onBisector(titled, wheel[0], radius, 6, share).alpha() > 60;
    EXPECT_GT(dark, 3);
    EXPECT_EQ(countChanged(720).first, 0);
}

} // namespace
