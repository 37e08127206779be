#pragma once

#include <concepts>
#include <optional>
#include <string>

namespace ZerezozuCore {

// A record kept in the user's own order: the store reorders and ranks anything that can tell its
// identity and read and write its rank key.
template<class T>
concept Rankable = requires(T record, const T constRecord, std::optional<std::string> rank) {
    { constRecord.id() } -> std::convertible_to<std::string>;
    { constRecord.rank() } -> std::convertible_to<std::optional<std::string>>;
    record.setRank(rank);
};

} // namespace ZerezozuCore
