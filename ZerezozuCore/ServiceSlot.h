#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ZerezozuCore {

// The one place where the process finds its object of a service interface. The app container
// installs the services it was built with for as long as it lives; a service's accessor
// (`Platform::clipboard()`, `WidgetCenter::shared()`, …) hands out what is installed here and
// only falls back to the live object of its layer while nothing is (a layer used on its own, a
// test of one part). A recording fake installs itself the same way for its lifetime.
//
// Installations nest: the newest one that has not ended is what is installed, and when it ends
// the one before it is installed again. They may end in any order. Any thread.
template<typename Service>
class ServiceSlot {
public:
    ServiceSlot() = delete;

    // What is installed now; none while nothing is (or what is installed is none).
    static std::shared_ptr<Service> installed() {
        State &state = slotState();
        const std::lock_guard lock(state.mutex);
        return state.installations.empty() ? nullptr : state.installations.back().second;
    }

    // What is installed now, else what `live` answers: how a service's accessor answers. `live`
    // runs only while nothing is installed.
    template<typename Live>
    static std::shared_ptr<Service> installedOr(Live &&live) {
        if (std::shared_ptr<Service> service = installed()) {
            return service;
        }
        return std::forward<Live>(live)();
    }

    class Installation {
    public:
        // Shares the ownership of `service` while it is installed. An installation of none
        // leaves the accessor with the live object.
        explicit Installation(std::shared_ptr<Service> service) {
            State &state = slotState();
            const std::lock_guard lock(state.mutex);
            state.installations.emplace_back(this, std::move(service));
        }
        // The caller keeps `service` alive while it is installed.
        explicit Installation(Service &service)
            : Installation(std::shared_ptr<Service>(std::shared_ptr<Service>(), &service)) {}
        ~Installation() {
            // Let go of the service after the lock: its own end may reach a slot.
            std::shared_ptr<Service> service;
            State &state = slotState();
            const std::lock_guard lock(state.mutex);
            const auto entry = std::find_if(
                state.installations.begin(), state.installations.end(),
                [this](const Entry &installation) { return installation.first == this; });
            service = std::move(entry->second);
            state.installations.erase(entry);
        }

        Installation(const Installation &) = delete;
        Installation &operator=(const Installation &) = delete;
    };

private:
    using Entry = std::pair<const Installation *, std::shared_ptr<Service>>;

    struct State {
        std::mutex mutex;
        // Oldest first.
        std::vector<Entry> installations;
    };

    static State &slotState() {
        // Never released: an installation may end while the process winds down.
        static State *const state = new State;
        return *state;
    }
};

} // namespace ZerezozuCore
