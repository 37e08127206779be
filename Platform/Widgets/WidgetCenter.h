#pragma once

#include <memory>

namespace Platform::Widgets {

// The system's keeper of the app's home-screen widgets. A reload is a request: it returns at
// once, and the widgets read the app group's data again when the system gets round to them.
// Any thread.
class WidgetCenter {
public:
    WidgetCenter() = default;
    WidgetCenter(const WidgetCenter &) = delete;
    WidgetCenter &operator=(const WidgetCenter &) = delete;
    virtual ~WidgetCenter();

    // Asks for new timelines of every widget of the app.
    virtual void reloadAllTimelines() = 0;

    // The widget centre of this process: the one installed in its ServiceSlot (the app
    // container's), else the live one.
    static std::shared_ptr<WidgetCenter> shared();
    // The system's widget centre of this process (a SystemWidgetCenter), made on first use.
    static std::shared_ptr<WidgetCenter> live();
};

} // namespace Platform::Widgets
