#pragma once

#include "ZerezozuCore/Date.h"

#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// One spin that ended with a winner. The decision's name and icon are kept as they were at the
// spin; the record points at its decision only through `zerezozuID`, so renaming or removing
// the decision leaves its records as they are. Records are never changed after they are stored.
class WheelHistory {
public:
    struct Init {
        std::string zerezozuID{};
        std::string result{};
        std::string zerezozuName{};
        std::optional<std::string> icon{};
    };

    // Every attribute, as the history store reads a record back.
    struct Attributes {
        std::string id{};
        ZerezozuCore::Date createdAt{};
        ZerezozuCore::Date updatedAt{};
        std::string zerezozuID{};
        std::string result{};
        std::optional<std::string> icon{};
        std::string zerezozuName{};
    };

    // A new record: a new id, created and updated now, with the given values.
    explicit WheelHistory(Init init);
    static WheelHistory restored(Attributes attributes);

    const std::string &id() const { return m_attributes.id; }
    ZerezozuCore::Date createdAt() const { return m_attributes.createdAt; }
    ZerezozuCore::Date updatedAt() const { return m_attributes.updatedAt; }
    const std::string &zerezozuID() const { return m_attributes.zerezozuID; }
    // The winning option's name.
    const std::string &result() const { return m_attributes.result; }
    const std::optional<std::string> &icon() const { return m_attributes.icon; }
    const std::string &zerezozuName() const { return m_attributes.zerezozuName; }

    // The result.
    QString description() const;

    // A record's identity is its id, a new UUID for every record.
    friend bool operator==(const WheelHistory &a, const WheelHistory &b) {
        return a.id() == b.id();
    }

private:
    struct Restoring {};
    WheelHistory(Restoring, Attributes attributes);

    Attributes m_attributes;
};

template<>
struct std::hash<WheelHistory> {
    std::size_t operator()(const WheelHistory &history) const noexcept {
        return std::hash<std::string>{}(history.id());
    }
};
