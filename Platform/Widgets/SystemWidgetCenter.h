#pragma once

#include "Platform/Widgets/WidgetCenter.h"

#include <atomic>
#include <cstddef>

namespace Platform::Widgets {

// The widget centre of a desktop, which has no home screen to show widgets on: a reload reaches
// no widget, and is only counted, so that diagnostics can tell how often the app asked.
class SystemWidgetCenter final : public WidgetCenter {
public:
    void reloadAllTimelines() override;

    // How many reloads were asked for since this centre was made.
    std::size_t reloadCount() const;

private:
    std::atomic<std::size_t> m_reloadCount{0};
};

} // namespace Platform::Widgets
