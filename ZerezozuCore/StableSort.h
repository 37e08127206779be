#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace ZerezozuCore {

// A stable merge sort that stays sound under any predicate, including ones that are not a
// strict weak ordering (the rank order mixes ranked and unranked records, and ties between
// them are not transitive). std::stable_sort may read out of bounds or loop on such predicates;
// this one never does:
//  - it always terminates and reads only elements of the range;
//  - the result is a permutation of the input;
//  - an element is placed before an earlier one only when less(later, earlier) is true, so with
//    a strict weak ordering it is an ordinary stable sort.
// `less` is called with two elements (const lvalues) of the range's value type.
template<class RandomIt, class Less>
void stableSort(RandomIt first, RandomIt last, Less less) {
    using Value = typename std::iterator_traits<RandomIt>::value_type;
    const auto count = static_cast<std::size_t>(std::distance(first, last));
    if (count < 2)
        return;

    std::vector<Value> source(std::make_move_iterator(first), std::make_move_iterator(last));
    std::vector<Value> target;
    target.reserve(count);
    // Bottom-up: merge neighbouring runs of `width` elements into runs of twice that width.
    for (std::size_t width = 1; width < count; width *= 2) {
        target.clear();
        for (std::size_t begin = 0; begin < count; begin += 2 * width) {
            const std::size_t middle = std::min(begin + width, count);
            const std::size_t end = std::min(begin + 2 * width, count);
            std::size_t left = begin;
            std::size_t right = middle;
            while (left < middle && right < end) {
                // Take from the right run only when it really goes first; equal or
                // incomparable elements keep their order.
                if (less(std::as_const(source[right]), std::as_const(source[left])))
                    target.push_back(std::move(source[right++]));
                else
                    target.push_back(std::move(source[left++]));
            }
            for (; left < middle; ++left)
                target.push_back(std::move(source[left]));
            for (; right < end; ++right)
                target.push_back(std::move(source[right]));
        }
        source.swap(target);
    }
    std::move(source.begin(), source.end(), first);
}

template<class T, class Less>
std::vector<T> stableSorted(std::vector<T> items, Less less) {
    stableSort(items.begin(), items.end(), std::move(less));
    return items;
}

} // namespace ZerezozuCore
