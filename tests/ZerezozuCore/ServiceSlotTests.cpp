/*
 * Checks which service a slot hands out while installations begin and end: the newest one still
 * running, or the live fallback when there is none. Each service carries its own id, so the number
 * from answer() tells which one was chosen.
 */
#include "ZerezozuCore/ServiceSlot.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

struct Service {
    int id = 0;
};

using Slot = ZerezozuCore::ServiceSlot<Service>;

std::shared_ptr<Service> live() {
    static const auto service = std::make_shared<Service>(Service{0});
    return service;
}

int answer() {
    return Slot::installedOr(&live)->id;
}

} // namespace

TEST(ServiceSlot, TheNewestInstallationStillRunningIsHandedOutWhateverOrderTheyEndIn) {
    EXPECT_EQ(answer(), 0) << "nothing installed: the live one";
    // Installed by reference, so this object has to outlive first; second shares ownership of its
    // service instead.
    Service borrowed{1};
    auto first = std::make_optional<Slot::Installation>(borrowed);
    auto second = std::make_optional<Slot::Installation>(std::make_shared<Service>(Service{2}));
    {
        const Slot::Installation none{std::shared_ptr<Service>()};
        EXPECT_EQ(answer(), 0) << "an installation of none leaves the live one";
    }
    EXPECT_EQ(answer(), 2);

    // The older one ends first: the newer one stays, and nothing dangles once it ends too.
    first.reset();
    EXPECT_EQ(answer(), 2);
    second.reset();
    EXPECT_EQ(Slot::installed(), nullptr);
    EXPECT_EQ(answer(), 0);
}

TEST(ServiceSlot, AnOwningInstallationKeepsItsServiceAliveUntilItEnds) {
    auto service = std::make_shared<Service>(Service{3});
    const std::weak_ptr<Service> watched = service;
    {
        // The pointer is moved in, which leaves the installation as the sole owner, and the weak
        // pointer can watch the service go.
        const Slot::Installation installation{std::move(service)};
        EXPECT_EQ(answer(), 3);
        EXPECT_FALSE(watched.expired());
    }
    EXPECT_TRUE(watched.expired());
}
