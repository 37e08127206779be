#pragma once

#include "Packages/SpinWheel/Sources/Palettes/ColorStrategy.h"

#include <QColor>
#include <vector>

namespace SpinWheel {

// Walks the colour list position by position, whatever the state. When the positions leave
// one over after whole rounds of the list, the last position takes the second colour instead of
// the first, so the wheel never shows the first colour beside itself where it closes.
class DefaultSliceColorStrategy final : public ColorStrategy {
public:
    explicit DefaultSliceColorStrategy(std::vector<QColor> colors);

    // An empty colour list gives an invalid colour; a count below 1 or a negative position
    // falls back to the position's place in the colour list (the wheel asks neither).
    QColor color(int position, int count, WheelSliceState state) const override;

    const std::vector<QColor> &colors() const { return m_colors; }

private:
    std::vector<QColor> m_colors;
};

} // namespace SpinWheel
