#pragma once

#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Uuid.h"

#include <cstdint>
#include <string>
#include <string_view>

// The setting of the random number tool: the inclusive range numbers are drawn from, how many
// numbers one draw gives and whether one draw may repeat a number. The record accepts any
// values; the tool draws with, and its editor saves, only a valid one.
class RandomNumberConfig {
public:
    static constexpr std::string_view typeName = "RandomNumberConfig";

    struct Init {
        std::string id = ZerezozuCore::makeUuidString();
        std::uint32_t lowBound = 1;
        std::uint32_t highBound = 100;
        std::uint32_t count = 1;
        bool allowRepeat = true;
    };

    // The default configuration: a new id, 1 to 100, one number, repeats allowed.
    RandomNumberConfig()
        : RandomNumberConfig(Init{}) {}
    explicit RandomNumberConfig(Init init);

    // UUID text, kept in upper case.
    const std::string &id() const { return m_id; }
    std::uint32_t lowBound() const { return m_lowBound; }
    std::uint32_t highBound() const { return m_highBound; }
    std::uint32_t count() const { return m_count; }
    bool allowRepeat() const { return m_allowRepeat; }

    void setLowBound(std::uint32_t lowBound) { m_lowBound = lowBound; }
    void setHighBound(std::uint32_t highBound) { m_highBound = highBound; }
    void setCount(std::uint32_t count) { m_count = count; }
    void setAllowRepeat(bool allowRepeat) { m_allowRepeat = allowRepeat; }

    // How many numbers the range holds, highBound − lowBound + 1; 0 when highBound is below
    // lowBound. Counted in 64 bits: the full range 0...4294967295 holds 2^32 numbers, one more
    // than a 32-bit count can hold.
    std::uint64_t rangeSize() const;

    // count in 1...100, lowBound ≤ highBound, and either repeats allowed or at least `count`
    // numbers in the range.
    bool isValid() const;

    // "RandomNumberConfig(id: <UUID>, lowBound: 1, highBound: 100, count: 1, allowRepeat: true)"
    std::string description() const;

    // Writes all five keys: "id", "lowBound", "highBound", "count", "allowRepeat".
    ZerezozuCore::Json encode(const ZerezozuCore::JsonEncoder &encoder) const;
    // Every missing or null key takes its default (a new id for "id"); a value of the wrong type,
    // a number that is no 32-bit unsigned integer or an id that is no UUID fails the whole read.
    // Validity is not checked.
    static RandomNumberConfig decode(const ZerezozuCore::JsonValue &value);

    // The id is not compared: two configurations that differ only in their ids are equal.
    friend bool operator==(const RandomNumberConfig &a, const RandomNumberConfig &b) {
        return a.m_lowBound == b.m_lowBound && a.m_highBound == b.m_highBound &&
               a.m_count == b.m_count && a.m_allowRepeat == b.m_allowRepeat;
    }

private:
    std::string m_id;
    std::uint32_t m_lowBound;
    std::uint32_t m_highBound;
    std::uint32_t m_count;
    bool m_allowRepeat;
};
