#pragma once

// The large store the benchmarks measure: 10 000 decisions of 20 options each, in 20 tags,
// ranked in order; every third option has a weight, every other decision allows repeats, and
// every hundredth is a café, so a search has something to find. The first one is selected.

#include "ZerezozuCore/LexoRank.h"
#include "ZerezozuCore/UserData.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Benchmarks {

constexpr int decisionCount = 10'000;
constexpr int optionCount = 20;

// The same shape with any number of decisions.
inline ZerezozuCore::UserData makeUserData(int decisions) {
    using namespace ZerezozuCore;
    std::vector<Tag> tags;
    for (int t = 0; t < 20; ++t) {
        tags.emplace_back("TAG-" + std::to_string(t), "Tag " + std::to_string(t), "#33aa55");
    }
    std::vector<Zerezozu> list;
    list.reserve(static_cast<std::size_t>(decisions));
    LexoRank rank = LexoRank::first(LexoBucket::bucket0, 6, LexoNumberSystemType::base36);
    for (int d = 0; d < decisions; ++d) {
        std::vector<Option> options;
        for (int o = 0; o < optionCount; ++o) {
            options.emplace_back(
                Option::Init{.name = "Option number " + std::to_string(o),
                             .weight = o % 3 == 0 ? std::optional(1.5f) : std::nullopt});
        }
        const std::string name =
            d % 100 == 0 ? "Café " + std::to_string(d) : "Decision number " + std::to_string(d);
        list.emplace_back(
            Zerezozu::Init{.icon = "\xF0\x9F\x8D\x9C",
                           .name = name,
                           .options = std::move(options),
                           .tags = std::vector<std::string>{"TAG-" + std::to_string(d % 20)},
                           .allowRepeats = d % 2 == 0,
                           .createdAt = Date::fromTimeIntervalSinceReferenceDate(700000000.0 + d),
                           .updatedAt = Date::fromTimeIntervalSinceReferenceDate(700100000.5 + d),
                           .rank = rank.string()});
        rank = rank.next(8);
    }
    UserData made;
    made.setZerezozuList(std::move(list));
    made.setTags(std::move(tags));
    made.setSelectedZerezozuID(made.zerezozuList().front().id());
    return made;
}

inline const ZerezozuCore::UserData &largeUserData() {
    static const ZerezozuCore::UserData data = makeUserData(decisionCount);
    return data;
}

} // namespace Benchmarks
