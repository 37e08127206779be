/*
 * Maps a slice position to a colour by remainders, with a special case for the last position where
 * the wheel closes.
 */
#include "Packages/SpinWheel/Sources/Palettes/DefaultSliceColorStrategy.h"

#include <cstddef>
#include <utility>

namespace SpinWheel {
namespace {

// The remainder in [0, divisor) for any sign of the dividend; divisor > 0.
std::size_t wrapped(long long value, long long divisor) {
    const long long remainder = value % divisor;
    return static_cast<std::size_t>(remainder < 0 ? remainder + divisor : remainder);
}

} // namespace

DefaultSliceColorStrategy::DefaultSliceColorStrategy(std::vector<QColor> colors)
    : m_colors(std::move(colors)) {}

QColor DefaultSliceColorStrategy::color(int position, int count, WheelSliceState) const {
    if (m_colors.empty())
        return QColor();
    // Signed, so that a negative position stays negative in wrapped instead of turning into a huge
    // unsigned value.
    const auto colorCount = static_cast<long long>(m_colors.size());
    if (count < 1 || position < 0)
        return m_colors[wrapped(position, colorCount)];

    const long long r = position % count;
    // Nine positions over eight colours: 9 % 8 is 1, so position 8 takes index 9 % 8 = 1.
    if (count % colorCount == 1 && r == count - 1)
        return m_colors[wrapped(r + 1, colorCount)];
    return m_colors[wrapped(r, colorCount)];
}

} // namespace SpinWheel
