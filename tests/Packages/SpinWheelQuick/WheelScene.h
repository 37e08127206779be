#pragma once

#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Packages/SpinWheel/SpinWheelItem.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/QuickScene.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace SpinWheelQuickTesting {

// An item with a colour of its own and a title (none by default, so a pixel test never hits
// text).
class ColorItem final : public SpinWheel::SpinWheelItem {
public:
    ColorItem(std::string id, QColor color, std::string title = {})
        : m_id(std::move(id))
        , m_color(color)
        , m_title(std::move(title)) {}

    float weight() const override { return 1; }
    bool enabled() const override { return true; }
    std::string id() const override { return m_id; }
    std::string title() const override { return m_title; }
    std::optional<QColor> customColor() const override { return m_color; }

protected:
    bool isEqual(const SpinWheel::SpinWheelItem &other) const override {
        const auto *item = dynamic_cast<const ColorItem *>(&other);
        return item && item->m_id == m_id && item->m_color == m_color && item->m_title == m_title;
    }

private:
    std::string m_id;
    QColor m_color;
    std::string m_title;
};

// The real SpinWheel item loaded from QML into a window, on a virtual clock.
class WheelScene : public QuickScene {
public:
    explicit WheelScene(QSize size = {320, 320}) {
        ZerezozuCore::setMainScheduler(&scheduler);
        root = loadItem("import QtQuick\nimport SpinWheel\nSpinWheel { }", size);
        wheel = qobject_cast<SpinWheel::SpinWheelView *>(root);
        if (!wheel)
            qFatal("the wheel did not load");
    }
    ~WheelScene() override {
        release();
        ZerezozuCore::setMainScheduler(nullptr);
    }

    void advance(double seconds) {
        scheduler.advance(std::chrono::duration_cast<ZerezozuCore::Scheduler::Duration>(
            std::chrono::duration<double>(seconds)));
    }

    QImage grab() { return window->grabWindow(); }

    // The window point `share` of the slice radius above the wheel's centre: under the pointer.
    QPoint underPointer(double share) const {
        const QRectF square = wheel->wheelRect();
        const double padding = wheel->engine().config().theme.contentPadding(
            SpinWheel::SpinWheelContentContext{square.size()});
        const double radius = square.width() / 2 - padding;
        return wheel->mapToScene(QPointF(square.center().x(), square.center().y() - radius * share))
            .toPoint();
    }

    ZerezozuCore::VirtualScheduler scheduler;
    QQuickItem *root = nullptr;
    SpinWheel::SpinWheelView *wheel = nullptr;
};

} // namespace SpinWheelQuickTesting
