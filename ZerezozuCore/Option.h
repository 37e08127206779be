#pragma once

#include "ZerezozuCore/JsonCoding.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ZerezozuCore {

// One choice on a decision's wheel. The weight and the enabled flag remember whether they were
// ever set: what was never set is never written out, and readers see the defaults (weight 1,
// enabled). The colour is kept normalised to "#" + hex digits on every write.
class Option {
public:
    static constexpr float minWeight = 0.0f;
    static constexpr float maxWeight = 9999.0f;
    static constexpr std::string_view typeName = "Option";
    // Its encode() is one JsonObjectWriter chain, so its text is written without a tree.
    static constexpr bool encodesAsOneObject = true;

    // Arguments of the initialiser, in their declared order; a missing id becomes the first
    // 8 characters of a new UUID. Every field has a default, so callers name only what they give.
    struct Init {
        std::optional<std::string> id{};
        std::string name{};
        std::optional<bool> enabled{};
        std::optional<float> weight{};
        std::optional<std::string> color{};
    };

    explicit Option(Init init);

    // Builds an option from JSON text; anything that does not read gives nothing.
    static std::optional<Option> fromJson(std::string_view json);
    // The option as compact JSON text, or nothing when it cannot be written.
    std::optional<std::string> toJson() const;

    const std::string &id() const { return m_id; }

    const std::string &name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    bool enabled() const { return m_enabled.value_or(true); }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The flag as set; absent when it never was.
    const std::optional<bool> &enabledAsSet() const { return m_enabled; }

    float weight() const { return m_weight.value_or(1.0f); }
    void setWeight(float weight) { m_weight = weight; }
    // The weight as set; absent when it never was.
    const std::optional<float> &weightAsSet() const { return m_weight; }

    const std::optional<std::string> &color() const { return m_color; }
    void setColor(std::optional<std::string> color);

    // A non-empty name and a weight that is unset or within minWeight...maxWeight.
    bool isValid() const;

    // "[Option ABCDEF weight: 1]" for log lines.
    std::string description() const;

    // Compares effective values: a weight never set equals a weight set to 1.
    friend bool operator==(const Option &lhs, const Option &rhs);

    // "#" + the hex digits: 3 and 6 characters get the "#", 4 and 8 characters lose their
    // leading alpha digits; any other length is kept as given.
    static std::optional<std::string> normalizedColor(std::optional<std::string> color);

    Json encode(const JsonEncoder &encoder) const;
    static Option decode(const JsonValue &value);

private:
    Option() = default;

    std::string m_id;
    std::string m_name;
    std::optional<bool> m_enabled;
    std::optional<float> m_weight;
    std::optional<std::string> m_color;
};

} // namespace ZerezozuCore
