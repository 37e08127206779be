#pragma once

#include "ZerezozuCore/SecureRandom.h"

#include <concepts>
#include <cstddef>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace ZerezozuCore {

// An item that can be drawn by weight: only enabled items with a weight greater than 0 take part.
template<class T>
concept Weightable = requires(const T &t) {
    { t.weight() } -> std::convertible_to<float>;
    { t.enabled() } -> std::convertible_to<bool>;
};

// A pointer or smart pointer to a `Weightable`; a null one never takes part in a draw.
template<class T>
concept PointerToWeightable = requires(const T &t) {
    static_cast<bool>(t);
    *t;
}
&&Weightable<std::remove_cvref_t<decltype(*std::declval<const T &>())>>;

// What a list handed to the draw may hold: weightable values or pointers to them.
template<class T>
concept WeightableElement = Weightable<T> || PointerToWeightable<T>;

// One item as the draw sees it.
struct WeightEntry {
    float weight;
    bool enabled;
};

template<WeightableElement T>
WeightEntry weightEntry(const T &item) {
    if constexpr (Weightable<T>) {
        return {static_cast<float>(item.weight()), static_cast<bool>(item.enabled())};
    } else {
        if (!item)
            return {0.0f, false};
        return {static_cast<float>((*item).weight()), static_cast<bool>((*item).enabled())};
    }
}

// The position, in the whole list, of an item drawn with probability weight / total among the
// enabled items of positive weight (zero, negative and NaN weights never take part). Absent when
// no item can be drawn, and also when the total weight is not finite (weights far outside any
// valid range, e.g. from a foreign file), where no uniform draw over the total exists.
//
// All arithmetic is single precision: r = total × (low 24 bits of one 64-bit random value ×
// 2^-24), drawn again if it rounds up to the total; the walk adds weights in list order and
// stops at the first running sum strictly greater than r, so an r exactly on a boundary goes
// to the later item. If rounding lets the walk run off the end, the last item that took part
// is the result.
std::optional<std::size_t> weightedRandomIndex(std::span<const WeightEntry> entries,
                                               RandomSource &source = currentRandomSource());

template<WeightableElement T>
std::optional<std::size_t> weightedRandomIndex(const std::vector<T> &items,
                                               RandomSource &source = currentRandomSource()) {
    std::vector<WeightEntry> entries;
    entries.reserve(items.size());
    for (const T &item : items)
        entries.push_back(weightEntry(item));
    return weightedRandomIndex(std::span<const WeightEntry>(entries), source);
}

// A copy of the element at `weightedRandomIndex(items)`, absent when that is absent. Elements
// are small values (or pointers) in practice; a caller that needs the element in place takes
// the index instead.
template<WeightableElement T>
requires std::copy_constructible<T> std::optional<T>
weightedRandomElement(const std::vector<T> &items, RandomSource &source = currentRandomSource()) {
    if (const auto index = weightedRandomIndex(items, source))
        return items[*index];
    return std::nullopt;
}

} // namespace ZerezozuCore
