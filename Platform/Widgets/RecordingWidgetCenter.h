#pragma once

#include "Platform/Widgets/WidgetCenter.h"

#include <cstddef>
#include <functional>
#include <mutex>

namespace Platform::Widgets {

// Stands in for the widget centre in tests: counts the reloads and tells an optional observer
// of each, so a test can see where a reload falls among other calls.
class RecordingWidgetCenter final : public WidgetCenter {
public:
    void reloadAllTimelines() override;

    std::size_t reloadCount() const;
    void reset();

    // Called after each reload is counted, on the thread that asked for it.
    void setObserver(std::function<void()> observer);

private:
    mutable std::mutex m_mutex;
    std::size_t m_reloadCount = 0;
    std::function<void()> m_observer;
};

} // namespace Platform::Widgets
