#include "Platform/Cloud/SharedPoll.h"

#include "ZerezozuCore/RepeatingTimer.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Platform::Cloud {

namespace {

using ZerezozuCore::Scheduler;

// The pollers of one scheduler and interval, and their timer; it runs while one is there.
class Group : public std::enable_shared_from_this<Group> {
public:
    Group(Scheduler &scheduler, Scheduler::Duration interval)
        : m_interval(interval)
        , m_timer(scheduler) {}

    std::uint64_t add(std::function<void()> tick) {
        const std::uint64_t id = ++m_lastID;
        m_ticks.emplace(id, std::make_shared<std::function<void()>>(std::move(tick)));
        if (!m_timer.isActive()) {
            m_timer.start(m_interval, [this] { fire(); });
        }
        return id;
    }

    void remove(std::uint64_t id) {
        m_ticks.erase(id);
        if (m_ticks.empty()) {
            m_timer.stop();
        }
    }

private:
    void fire() {
        // The group may go with the last subscription a tick ends.
        const std::shared_ptr<Group> keep = shared_from_this();
        std::vector<std::pair<std::uint64_t, std::shared_ptr<std::function<void()>>>> ticks(
            m_ticks.begin(), m_ticks.end());
        for (const auto &[id, tick] : ticks) {
            // One ended by an earlier tick of this round does not tick.
            if (m_ticks.contains(id)) {
                (*tick)();
            }
        }
    }

    Scheduler::Duration m_interval;
    std::map<std::uint64_t, std::shared_ptr<std::function<void()>>> m_ticks;
    std::uint64_t m_lastID = 0;
    ZerezozuCore::RepeatingTimer m_timer;
};

using Key = std::pair<const Scheduler *, Scheduler::Duration::rep>;

// The groups by scheduler and interval; a group is kept by its subscriptions alone.
std::mutex groupsMutex;
std::map<Key, std::weak_ptr<Group>> groups;

class GroupSubscription final : public SharedPoll::Subscription {
public:
    GroupSubscription(std::shared_ptr<Group> group, std::uint64_t id)
        : m_group(std::move(group))
        , m_id(id) {}
    ~GroupSubscription() override { m_group->remove(m_id); }

private:
    std::shared_ptr<Group> m_group;
    std::uint64_t m_id;
};

} // namespace

std::unique_ptr<SharedPoll::Subscription>
SharedPoll::join(Scheduler &scheduler, Scheduler::Duration interval, std::function<void()> tick) {
    std::shared_ptr<Group> group;
    {
        const std::lock_guard lock(groupsMutex);
        std::erase_if(groups, [](const auto &entry) { return entry.second.expired(); });
        std::weak_ptr<Group> &slot = groups[Key{&scheduler, interval.count()}];
        group = slot.lock();
        if (!group) {
            group = std::make_shared<Group>(scheduler, interval);
            slot = group;
        }
    }
    const std::uint64_t id = group->add(std::move(tick));
    return std::make_unique<GroupSubscription>(std::move(group), id);
}

} // namespace Platform::Cloud
