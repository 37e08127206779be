// Building a wheel's slices from its items, as the wheel does at creation and whenever its
// items, state or configuration change, at the sizes the themes plan for: a small wheel, a
// large one, and the 720 slices from which the default theme stops drawing titles. Beside it,
// the per-frame lookup of the slice under the pointer on the same wheels.

#include "Packages/SpinWheel/Quick/SliceLayer.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Packages/SpinWheel/Sources/Models/SpinWheelConfig.h"
#include "Packages/SpinWheel/Sources/Slices/WheelSliceBuilder.h"
#include "Packages/SpinWheel/SpinWheelItem.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using namespace SpinWheel;

namespace {

class BenchmarkItem final : public SpinWheelItem {
public:
    explicit BenchmarkItem(int index)
        : m_id("option-" + std::to_string(index))
        , m_title("Option number " + std::to_string(index))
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

// Painting the turning slice layer of a 390-point wheel in the default theme at 2 pixels per
// point, as the wheel does once per change of slices, size, scheme or theme (never per frame).
void BM_PaintSliceLayer(benchmark::State &state) {
    // Text needs the GUI application; one offscreen instance serves every run. It is never
    // destroyed: tearing it down among the static destructors at exit upsets Qt.
    static const QGuiApplication *const application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "SpinWheelBenchmark";
        static char *argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv).release();
    }();
    benchmark::DoNotOptimize(application);
    const SpinWheelItems items = makeItems(static_cast<int>(state.range(0)));
    const SpinWheelConfig config(false, true, 4, true, WheelPalette::california(),
                                 SpinWheelThemes::defaultTheme(), 0,
                                 SpinWheelState::selected("option-1"));
    const auto slices = WheelSliceBuilder::buildSlices(items, config, config.initialState);
    for (auto _ : state) {
        const QImage layer = paintSliceLayer(slices, config.theme, 390, 2, SpinWheelEnvironment{});
        benchmark::DoNotOptimize(layer.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintSliceLayer)->ArgName("items")->Arg(8)->Arg(100)->Arg(720)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
