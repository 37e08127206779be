#pragma once

#include "Platform/Tips/Datastore.h"
#include "Platform/Tips/Rule.h"
#include "Platform/Tips/TipStatus.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Tips {

struct TipOptions {
    // After this many displays the tip is invalidated (displayCountExceeded); none: no limit.
    std::optional<int> maxDisplayCount;
};

// A tip: what it says, the rules that must all hold for it to show and its options. A tip is a
// plain value; its state (display count, closed or not) lives in the datastore under its id, so
// every instance of one tip type stands for the same tip.
class Tip {
public:
    Tip() = default;
    Tip(const Tip &) = default;
    Tip &operator=(const Tip &) = default;
    virtual ~Tip();

    virtual std::string id() const = 0;
    virtual QString title() const = 0;
    virtual std::optional<QString> message() const { return std::nullopt; }
    // The name of the symbol shown beside the text.
    virtual std::optional<QString> image() const { return std::nullopt; }
    virtual std::vector<Rule> rules() const { return {}; }
    virtual TipOptions options() const { return {}; }

    // invalidated once closed or shown the maximum number of times; pending while the datastore
    // is not configured or a rule does not hold; else available.
    TipStatus status(const Datastore &store = datastore()) const;
    bool shouldDisplay(const Datastore &store = datastore()) const;
    // Why the tip is invalidated; none while it is not.
    std::optional<InvalidationReason>
    invalidationReason(const Datastore &store = datastore()) const;

    // Whoever shows the tip calls this each time it appears. Counts only an available tip; the
    // display that reaches the maximum invalidates it.
    void recordDisplay(Datastore &store = datastore()) const;
    // Closes the tip for good (the user closed it, or did what it suggests).
    void invalidate(InvalidationReason reason, Datastore &store = datastore()) const;
};

} // namespace Platform::Tips
