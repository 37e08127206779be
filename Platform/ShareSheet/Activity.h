#pragma once

#include "Platform/ShareSheet/ActivityItem.h"

#include <QString>
#include <vector>

namespace Platform::ShareSheet {

// An activity of the app's own that the sheet offers beside its system ones. The sheet first
// resolves the items for the activity's type, hands them to prepare(), then perform(). Main
// thread.
class Activity {
public:
    virtual ~Activity() = default;
    virtual QString activityType() const = 0;
    virtual QString title() const = 0;
    // The name of the symbol image the sheet shows ("link", "doc.text").
    virtual QString imageName() const = 0;
    virtual bool canPerform(const std::vector<ActivityValue> &items) const {
        (void)items;
        return true;
    }
    virtual void prepare(const std::vector<ActivityValue> &items) = 0;
    // Whether it finished with success.
    virtual bool perform() = 0;
};

} // namespace Platform::ShareSheet
