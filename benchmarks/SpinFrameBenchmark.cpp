// The render time of each frame while a wheel of 720 options spins: from the window's
// beforeSynchronizing to its afterRendering, every frame of one spin, in a real window (run it
// under Xvfb: xvfb-run -a -s "-screen 0 1280x1024x24" SpinFrameBenchmark). Xvfb has no
// refresh, so the figure is the render time, not dropped frames. Beside it the floor: the same
// window turning one plain rectangle of the wheel's size for as long.
//
// Prints one FIGURE line with the 95th percentile of both, measured in the same run.

#include "Figures.h"
#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"
#include "Packages/SpinWheel/SpinWheelItem.h"
#include "Platform/Dispatch/MainQueueScheduler.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

using namespace SpinWheel;

namespace {

constexpr int optionCount = 720;
constexpr int wheelSide = 390;
constexpr double spinSeconds = 5;

class FrameItem final : public SpinWheelItem {
public:
    explicit FrameItem(int index)
        : m_id("option-" + std::to_string(index))
        , m_title("Option " + std::to_string(index)) {}

    float weight() const override { return 1; }
    bool enabled() const override { return true; }
    std::string id() const override { return m_id; }
    std::string title() const override { return m_title; }
    std::optional<QColor> customColor() const override { return std::nullopt; }

protected:
    bool isEqual(const SpinWheelItem &other) const override {
        const auto *item = dynamic_cast<const FrameItem *>(&other);
        return item && item->m_id == m_id;
    }

private:
    std::string m_id;
    std::string m_title;
};

// Render times of the frames of one window, in milliseconds; the signals come from the render
// thread.
class FrameClock {
public:
    explicit FrameClock(QQuickWindow &window) {
        QObject::connect(
            &window, &QQuickWindow::beforeSynchronizing, &window,
            [this] {
                const std::lock_guard lock(m_mutex);
                m_start = std::chrono::steady_clock::now();
            },
            Qt::DirectConnection);
        QObject::connect(
            &window, &QQuickWindow::afterRendering, &window,
            [this] {
                const auto end = std::chrono::steady_clock::now();
                const std::lock_guard lock(m_mutex);
                if (m_recording && m_start)
                    m_times.push_back(
                        std::chrono::duration<double, std::milli>(end - *m_start).count());
                m_start.reset();
            },
            Qt::DirectConnection);
    }

    void setRecording(bool recording) {
        const std::lock_guard lock(m_mutex);
        m_recording = recording;
    }

    std::vector<double> times() const {
        const std::lock_guard lock(m_mutex);
        return m_times;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<std::chrono::steady_clock::time_point> m_start;
    bool m_recording = false;
    std::vector<double> m_times;
};

double percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

void runFor(double seconds) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
}

std::unique_ptr<QQuickWindow> makeWindow() {
    auto window = std::make_unique<QQuickWindow>();
    window->resize(wheelSide, wheelSide);
    window->setColor(Qt::white);
    return window;
}

// One spin of the real wheel; the frame times from its start to its end.
std::vector<double> spinFrames() {
    auto window = makeWindow();
    auto *const wheel = new SpinWheelView(window->contentItem());
    wheel->setSize(QSizeF(wheelSide, wheelSide));
    SpinWheelItems items;
    for (int i = 0; i < optionCount; ++i)
        items.push_back(std::make_shared<const FrameItem>(i));
    wheel->setItems(std::move(items));
    wheel->setConfig(SpinWheelConfig(false, true, spinSeconds, true, WheelPalette::defaultPalette(),
                                     SpinWheelThemes::defaultTheme(), 0, SpinWheelState::idle()));
    FrameClock clock(*window);
    window->show();
    // The first frames paint the slice layer; the spin's frames only turn it.
    runFor(1);
    bool ended = false;
    QObject::connect(wheel, &SpinWheelView::spinEnded, wheel, [&] { ended = true; });
    clock.setRecording(true);
    wheel->spin();
    while (!ended)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    clock.setRecording(false);
    return clock.times();
}

// The floor: a plain rectangle of the wheel's size turned for as long as a spin lasts.
std::vector<double> plainFrames(QQmlEngine &engine) {
    auto window = makeWindow();
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n"
                      "Rectangle {\n"
                      "    width: 390; height: 390; color: \"steelblue\"\n"
                      "    RotationAnimation on rotation {\n"
                      "        from: 0; to: 3600; duration: 5000; running: false\n"
                      "        objectName: \"turn\"\n"
                      "    }\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    auto *const item = qobject_cast<QQuickItem *>(object.get());
    if (!item) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return {};
    }
    item->setParentItem(window->contentItem());
    FrameClock clock(*window);
    window->show();
    runFor(1);
    auto *const turn = item->findChild<QObject *>(QStringLiteral("turn"));
    clock.setRecording(true);
    turn->setProperty("running", true);
    runFor(spinSeconds);
    clock.setRecording(false);
    return clock.times();
}

} // namespace

int main(int argc, char **argv) {
    // Without a display, run again under a virtual one (shaders and the threaded render loop
    // need a real OpenGL context; the offscreen platform has none).
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::vector<char *> arguments{const_cast<char *>("xvfb-run"), const_cast<char *>("-a"),
                                      const_cast<char *>("-s"),
                                      const_cast<char *>("-screen 0 1280x1024x24")};
        arguments.insert(arguments.end(), argv, argv + argc);
        arguments.push_back(nullptr);
        execvp("xvfb-run", arguments.data());
        std::perror("SpinFrameBenchmark: xvfb-run");
        return 1;
    }
    QGuiApplication application(argc, argv);
    Platform::MainQueueScheduler scheduler;
    ZerezozuCore::setMainScheduler(&scheduler);
    QQmlEngine engine;

    const std::vector<double> spin = spinFrames();
    const std::vector<double> plain = plainFrames(engine);
    ZerezozuCore::setMainScheduler(nullptr);
    if (spin.empty() || plain.empty()) {
        std::fprintf(stderr, "no frames were rendered (is there a display?)\n");
        return 1;
    }
    const double spinP95 = percentile(spin, 0.95);
    const double plainP95 = percentile(plain, 0.95);
    std::printf("spin of %d options: %zu frames, median %.2f ms, 95th percentile %.2f ms, "
                "worst %.2f ms\n",
                optionCount, spin.size(), percentile(spin, 0.5), spinP95, percentile(spin, 1));
    std::printf("plain turning rectangle: %zu frames, median %.2f ms, 95th percentile %.2f ms\n",
                plain.size(), percentile(plain, 0.5), plainP95);
    Benchmarks::printFigureWithin("spin render time per frame at " + std::to_string(optionCount) +
                                      " options, 95th percentile",
                                  spinP95, "ms", "one plain turning rectangle", plainP95, 17);
    return 0;
}
