/*
 * Supplies the wheel items that tests feed to the code under test. An item answers from a set of
 * fields fixed when it is made, and the list helpers wrap such items in shared pointers to const,
 * so a test can't change an item after handing it over. Two separately made items with the same
 * fields compare equal, which lets tests tell equality from identity.
 */
#pragma once

#include "Packages/SpinWheel/Sources/Models/SpinWheelItemList.h"
#include "Packages/SpinWheel/SpinWheelItem.h"

#include <QColor>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace SpinWheelTesting {

// A plain item for the wheel's tests.
class TestItem final : public SpinWheel::SpinWheelItem {
public:
    // An aggregate, so a test names just the fields it cares about; designated initialisers must
    // keep this order: id, weight, enabled, color.
    struct Fields {
        std::string id;
        float weight = 1;
        bool enabled = true;
        std::optional<QColor> color = std::nullopt;
    };

    explicit TestItem(Fields fields)
        : m_fields(std::move(fields)) {}

    float weight() const override { return m_fields.weight; }
    bool enabled() const override { return m_fields.enabled; }
    std::string id() const override { return m_fields.id; }
    std::string title() const override { return "Title " + m_fields.id; }
    std::optional<QColor> customColor() const override { return m_fields.color; }

protected:
    bool isEqual(const SpinWheel::SpinWheelItem &other) const override {
        // The pointer form of the cast gives null for another item type, so a mixed comparison is
        // false instead of throwing.
        const auto *item = dynamic_cast<const TestItem *>(&other);
        return item && item->m_fields.id == m_fields.id &&
               item->m_fields.weight == m_fields.weight &&
               item->m_fields.enabled == m_fields.enabled && item->m_fields.color == m_fields.color;
    }

private:
    Fields m_fields;
};

inline SpinWheel::SpinWheelItemPtr item(TestItem::Fields fields) {
    return std::make_shared<const TestItem>(std::move(fields));
}

// Enabled items of weight 1 with these ids.
inline SpinWheel::SpinWheelItems items(std::initializer_list<const char *> ids) {
    SpinWheel::SpinWheelItems result;
    for (const char *id : ids)
        result.push_back(item({.id = id}));
    return result;
}

// Enabled items "a", "b", … with these weights.
inline SpinWheel::SpinWheelItems weighted(std::initializer_list<float> weights) {
    SpinWheel::SpinWheelItems result;
    char id = 'a';
    for (float weight : weights)
        result.push_back(item({.id = std::string(1, id++), .weight = weight}));
    return result;
}

} // namespace SpinWheelTesting
