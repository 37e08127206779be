#pragma once

#include "ZerezozuCore/Date.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

// One draw of the number tool that gave at least one number. Never changed after it is stored.
class NumberHistory {
public:
    struct Attributes {
        std::string id{};
        ZerezozuCore::Date createdAt{};
        ZerezozuCore::Date updatedAt{};
        std::string result{};
    };

    // A new record: a new id, created and updated now.
    explicit NumberHistory(std::string result);
    static NumberHistory restored(Attributes attributes);

    // The result text of drawn numbers, in the order shown, each in plain decimal, joined by
    // ", ": 7, 42 and 3 give "7, 42, 3"; a single number gives its digits alone.
    static std::string resultText(std::span<const std::uint32_t> numbers);

    const std::string &id() const { return m_attributes.id; }
    ZerezozuCore::Date createdAt() const { return m_attributes.createdAt; }
    ZerezozuCore::Date updatedAt() const { return m_attributes.updatedAt; }
    const std::string &result() const { return m_attributes.result; }

    // The result.
    QString description() const;

    friend bool operator==(const NumberHistory &a, const NumberHistory &b) {
        return a.id() == b.id();
    }

private:
    struct Restoring {};
    NumberHistory(Restoring, Attributes attributes);

    Attributes m_attributes;
};

template<>
struct std::hash<NumberHistory> {
    std::size_t operator()(const NumberHistory &history) const noexcept {
        return std::hash<std::string>{}(history.id());
    }
};
