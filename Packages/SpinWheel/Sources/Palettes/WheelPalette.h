#pragma once

#include "Packages/SpinWheel/Sources/Palettes/ColorStrategy.h"

#include <QColor>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SpinWheel {

// A named list of colours with the two strategies that colour a slice's fill and its text.
// A palette is identified by its id alone: two palettes with one id are equal whatever their
// names, colours or strategies.
class WheelPalette {
public:
    // A missing slice strategy walks `colorPalette` (DefaultSliceColorStrategy); a missing text
    // strategy is a DefaultTextColorStrategy.
    WheelPalette(std::string id, std::string name, std::vector<QColor> colorPalette,
                 std::shared_ptr<const ColorStrategy> sliceColorStrategy = nullptr,
                 std::shared_ptr<const ColorStrategy> textColorStrategy = nullptr);

    const std::string &id() const { return m_id; }
    const std::string &name() const { return m_name; }
    const std::vector<QColor> &colorPalette() const { return m_colorPalette; }
    // Strategies are immutable, so sharing one is as good as a copy.
    const std::shared_ptr<const ColorStrategy> &sliceColorStrategy() const {
        return m_sliceColorStrategy;
    }
    const std::shared_ptr<const ColorStrategy> &textColorStrategy() const {
        return m_textColorStrategy;
    }

    QColor colorForSlice(int at, int total, WheelSliceState state) const;
    QColor colorForText(int at, int total, WheelSliceState state) const;

    friend bool operator==(const WheelPalette &lhs, const WheelPalette &rhs) {
        return lhs.m_id == rhs.m_id;
    }

    // The built-in palettes; each is made once and handed out as a copy.
    static WheelPalette vibrant();
    static WheelPalette california();
    static WheelPalette helloMac();
    static WheelPalette macaron();
    static WheelPalette pink();
    static WheelPalette red();
    static WheelPalette blue();
    static WheelPalette green();
    static WheelPalette orange();
    static WheelPalette pastel();

    // The palette used when a stored id names none: `vibrant`.
    static WheelPalette defaultPalette();
    // The ten built-in palettes in their display order.
    static const std::vector<WheelPalette> &all();
    // The built-in palette with exactly this id; nothing for no id or an unknown one.
    static std::optional<WheelPalette> palette(const std::optional<std::string> &id);

private:
    std::string m_id;
    std::string m_name;
    std::vector<QColor> m_colorPalette;
    std::shared_ptr<const ColorStrategy> m_sliceColorStrategy;
    std::shared_ptr<const ColorStrategy> m_textColorStrategy;
};

} // namespace SpinWheel
