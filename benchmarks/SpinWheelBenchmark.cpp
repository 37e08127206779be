// Building a wheel's slices from its items, as the wheel does at creation and whenever its
// items, state or configuration change, at the sizes the themes plan for: a small wheel, a
// large one, and the 720 slices from which the default theme stops drawing titles. Beside it,
// the per-frame lookup of the slice under the pointer on the same wheels, and painting the
// slice layer against a plain fill of the same wedges. Ends with one FIGURE line per figure.

#include "Figures.h"
#include "Packages/SpinWheel/Quick/SliceLayer.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"
#include "Packages/SpinWheel/Sources/Shapes/WheelSliceShape.h"
#include "Packages/SpinWheel/Sources/Slices/WheelSliceBuilder.h"
#include "Packages/SpinWheel/SpinWheelItem.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace SpinWheel;

namespace {

class BenchmarkItem final : public SpinWheelItem {
public:
    explicit BenchmarkItem(int index, int round = 0)
        : m_id("option-" + std::to_string(index))
        , m_title("Option number " + std::to_string(index) +
                  (round > 0 ? " / " + std::to_string(round) : std::string()))
        , m_weight(static_cast<float>(1 + index % 4)) {}

    float weight() const override { return m_weight; }
    bool enabled() const override { return true; }
    std::string id() const override { return m_id; }
    std::string title() const override { return m_title; }
    std::optional<QColor> customColor() const override { return std::nullopt; }

protected:
    bool isEqual(const SpinWheelItem &other) const override {
        const auto *item = dynamic_cast<const BenchmarkItem *>(&other);
        return item && item->m_id == m_id && item->m_weight == m_weight;
    }

private:
    std::string m_id;
    std::string m_title;
    float m_weight;
};

SpinWheelItems makeItems(int count) {
    SpinWheelItems items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::make_shared<const BenchmarkItem>(i));
    return items;
}

SpinWheelConfig makeConfig(bool hideWeights) {
    return SpinWheelConfig(true, hideWeights, 4, true, WheelPalette::california(),
                           SpinWheelTheme("benchmark", std::nullopt, {}), 0,
                           SpinWheelState::selected("option-1"));
}

// Weights shown, with a result selected (so every slice gets a dimmed or highlighted state).
void BM_BuildSlices(benchmark::State &state) {
    const SpinWheelItems items = makeItems(static_cast<int>(state.range(0)));
    const SpinWheelConfig config = makeConfig(state.range(1) != 0);
    for (auto _ : state) {
        auto slices = WheelSliceBuilder::buildSlices(items, config, config.initialState);
        benchmark::DoNotOptimize(slices.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildSlices)->ArgNames({"items", "hideWeights"})->ArgsProduct({{8, 100, 720}, {0, 1}});

// The live result's lookup, once per animation frame, over angles all round the wheel.
void BM_SliceUnderPointer(benchmark::State &state) {
    const SpinWheelItems items = makeItems(static_cast<int>(state.range(0)));
    const SpinWheelConfig config = makeConfig(false);
    const auto slices = WheelSliceBuilder::buildSlices(items, config, config.initialState);
    double angle = 0;
    for (auto _ : state) {
        angle += 0.7;
        benchmark::DoNotOptimize(WheelSliceBuilder::sliceIndexAt(slices, angle));
    }
}
BENCHMARK(BM_SliceUnderPointer)->ArgName("items")->Arg(8)->Arg(100)->Arg(720);

// Text needs the GUI application; one offscreen instance serves every run. It is never
// destroyed: tearing it down among the static destructors at exit upsets Qt.
void ensureApplication() {
    static const QGuiApplication *const application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "SpinWheelBenchmark";
        static char *argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv).release();
    }();
    benchmark::DoNotOptimize(application);
}

// The slices of a wheel of `count` options in the default theme, a result selected (every
// slice veiled or highlighted). `round` goes into every title, so that no title has been laid
// out before: each round paints as a newly opened wheel does.
std::vector<WheelSlice> defaultThemeSlices(int count, int round) {
    SpinWheelItems items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::make_shared<const BenchmarkItem>(i, round));
    const SpinWheelConfig config(false, true, 4, true, WheelPalette::california(),
                                 SpinWheelThemes::defaultTheme(), 0,
                                 SpinWheelState::selected("option-1"));
    return WheelSliceBuilder::buildSlices(items, config, config.initialState);
}

constexpr double wheelWidth = 390;
constexpr double pixelRatio = 2;

QImage paintLayer(const std::vector<WheelSlice> &slices) {
    static const SpinWheelTheme theme = SpinWheelThemes::defaultTheme();
    return paintSliceLayer(slices, theme, wheelWidth, pixelRatio, SpinWheelEnvironment{});
}

// The floor: the same wedges in their colours, each filled once by a plain painter into an
// image of the same size, with nothing else (no veil, outline or title).
QImage paintPlainWedges(const std::vector<WheelSlice> &slices) {
    QImage image(static_cast<int>(wheelWidth * pixelRatio),
                 static_cast<int>(wheelWidth * pixelRatio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double padding = std::ceil(wheelWidth / 45);
    const double radius = sliceRadius(wheelWidth, padding);
    painter.translate(padding, padding);
    const QRectF square(0, 0, 2 * radius, 2 * radius);
    const int count = static_cast<int>(slices.size());
    for (const WheelSlice &slice : slices) {
        const auto context = SpinWheelSliceContext::forSlice(slice, radius, count);
        painter.fillPath(WheelSliceShape{context.startAngle, context.endAngle}.path(square),
                         context.backgroundColor);
    }
    return image;
}

// Painting the turning slice layer of a 390-point wheel in the default theme at 2 pixels per
// point, as the wheel does once per change of slices, size, scheme or theme (never per frame).
// Every iteration has new titles (a wheel just opened); the warm case repaints the same ones
// (the scheme changed, the titles did not).
void BM_PaintSliceLayer(benchmark::State &state) {
    ensureApplication();
    const int count = static_cast<int>(state.range(0));
    const bool cold = state.range(1) != 0;
    static int round = 0;
    auto slices = defaultThemeSlices(count, ++round);
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            slices = defaultThemeSlices(count, ++round);
            state.ResumeTiming();
        }
        const QImage layer = paintLayer(slices);
        benchmark::DoNotOptimize(layer.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintSliceLayer)
    ->ArgNames({"items", "newTitles"})
    ->ArgsProduct({{8, 100, 720}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

void BM_PaintPlainWedges(benchmark::State &state) {
    ensureApplication();
    const auto slices = defaultThemeSlices(static_cast<int>(state.range(0)), 0);
    for (auto _ : state) {
        const QImage image = paintPlainWedges(slices);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintPlainWedges)
    ->ArgName("items")
    ->Arg(8)
    ->Arg(100)
    ->Arg(720)
    ->Unit(benchmark::kMillisecond);

// One line per figure, for the collected report: a newly opened wheel's slice layer beside a
// plain fill of its wedges, measured together.
void printFigures() {
    ensureApplication();
    struct Goal {
        int options;
        double milliseconds;
    };
    for (const Goal goal : {Goal{100, 16}, Goal{720, 50}}) {
        std::vector<std::vector<WheelSlice>> wheels;
        constexpr int runs = 15;
        for (int run = 0; run < runs; ++run)
            wheels.push_back(defaultThemeSlices(goal.options, 1000 + goal.options + run));
        std::size_t painted = 0;
        const double paint = Benchmarks::medianMilliseconds(
            runs, [&] { benchmark::DoNotOptimize(paintLayer(wheels[painted++]).constBits()); });
        std::size_t filled = 0;
        const double floor = Benchmarks::medianMilliseconds(runs, [&] {
            benchmark::DoNotOptimize(paintPlainWedges(wheels[filled++]).constBits());
        });
        Benchmarks::printFigureWithin(
            "slice layer paint, " + std::to_string(goal.options) + " options, new titles", paint,
            "ms", "plain painter fill of the same wedges", floor, goal.milliseconds);
    }
}

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printFigures();
    return 0;
}
