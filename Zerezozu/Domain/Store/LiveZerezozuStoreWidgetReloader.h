#pragma once

#include "Platform/Widgets/WidgetCenter.h"
#include "Zerezozu/Domain/Store/ZerezozuStorePorts.h"

#include <memory>

// Tells the home-screen widgets to reload after the store has written its file.
class LiveZerezozuStoreWidgetReloader final : public ZerezozuStoreWidgetReloading {
public:
    // None: the system's widget centre.
    explicit LiveZerezozuStoreWidgetReloader(
        std::shared_ptr<Platform::Widgets::WidgetCenter> center = nullptr);

    void reloadAllTimelines() override;

private:
    std::shared_ptr<Platform::Widgets::WidgetCenter> m_center;
};
