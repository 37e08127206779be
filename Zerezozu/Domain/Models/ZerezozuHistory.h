#pragma once

#include "ZerezozuCore/Date.h"

#include <QString>
#include <concepts>
#include <string>

// What the history list needs of a result record (WheelHistory, NumberHistory, CoinHistory):
// its row identity, its date line and its display text.
template<class History>
concept ZerezozuHistory = std::equality_comparable<History> && requires(const History &history) {
    { history.id() } -> std::convertible_to<std::string>;
    { history.createdAt() } -> std::same_as<ZerezozuCore::Date>;
    { history.description() } -> std::same_as<QString>;
};
