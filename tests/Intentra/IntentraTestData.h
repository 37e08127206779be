#pragma once

#include "Intentra/UserDataSource.h"
#include "ZerezozuCore/Date.h"
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/UserData.h"
#include "ZerezozuCore/Zerezozu.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace IntentraTesting {

// A source that hands out `data`, counting its reads in `reads` when given.
inline Intentra::UserDataSource sourceOf(std::optional<ZerezozuCore::UserData> data,
                                         int *reads = nullptr) {
    return [data = std::move(data), reads] {
        if (reads) {
            ++*reads;
        }
        return data;
    };
}

// The sample decision's texts in English, as the extension's string table has them.
inline constexpr std::string_view sampleQuestion = "What's for lunch?";
inline const std::vector<std::string> sampleOptionNames = {"Pizza", "Sushi",   "Burger",
                                                           "Salad", "Noodles", "Tacos"};

struct OptionFields {
    std::string name;
    std::optional<bool> enabled = std::nullopt;
    std::optional<float> weight = std::nullopt;
};

struct DecisionFields {
    std::string id;
    std::string name;
    std::vector<OptionFields> options = {};
    std::optional<std::string> rank = std::nullopt;
};

inline ZerezozuCore::Zerezozu decision(const DecisionFields &fields) {
    std::vector<ZerezozuCore::Option> options;
    for (std::size_t i = 0; i < fields.options.size(); ++i) {
        options.emplace_back(ZerezozuCore::Option::Init{.id = fields.id + "-" + std::to_string(i),
                                                        .name = fields.options[i].name,
                                                        .enabled = fields.options[i].enabled,
                                                        .weight = fields.options[i].weight,
                                                        .color = std::nullopt});
    }
    const ZerezozuCore::Date created = ZerezozuCore::Date::fromTimeIntervalSinceReferenceDate(0);
    return ZerezozuCore::Zerezozu({.id = fields.id,
                                   .icon = std::nullopt,
                                   .name = fields.name,
                                   .options = std::move(options),
                                   .tags = std::nullopt,
                                   .allowRepeats = std::nullopt,
                                   .hideWeights = std::nullopt,
                                   .language = std::string("en"),
                                   .createdAt = created,
                                   .updatedAt = created,
                                   .lastUsedAt = std::nullopt,
                                   .rank = fields.rank});
}

inline ZerezozuCore::UserData userData(std::vector<ZerezozuCore::Zerezozu> list,
                                       std::optional<std::string> selectedID = std::nullopt) {
    ZerezozuCore::UserData data;
    data.setZerezozuList(std::move(list));
    data.setSelectedZerezozuID(std::move(selectedID));
    return data;
}

// The user data most tests read: stored order Lunch, Coffee, Weekend, Drained, Chores; the
// rank keys put them in the order Weekend, Coffee, Lunch, Drained, Chores. Lunch is selected.
//  - Lunch draws by weight: Soup 1, Salad 3; Pasta is disabled and Rice weighs 0.
//  - Coffee is found by "cafe" through its name, Weekend through an option's name.
//  - Drained and Chores have options, none of which can win.
inline ZerezozuCore::UserData sampleUserData(std::optional<std::string> selectedID = "lunch") {
    return userData(
        {
            decision({.id = "lunch",
                      .name = "Lunch",
                      .options = {{.name = "Soup", .weight = 1.0f},
                                  {.name = "Pasta", .enabled = false, .weight = 5.0f},
                                  {.name = "Rice", .weight = 0.0f},
                                  {.name = "Salad", .weight = 3.0f}},
                      .rank = "0|c"}),
            decision({.id = "coffee",
                      .name = "Café run",
                      .options = {{.name = "Latte"}, {.name = "Tea"}},
                      .rank = "0|b"}),
            decision({.id = "weekend",
                      .name = "Weekend",
                      .options = {{.name = "Hike"}, {.name = "CAFÉ brunch"}},
                      .rank = "0|a"}),
            decision({.id = "drained",
                      .name = "Drained",
                      .options = {{.name = "Off", .enabled = false},
                                  {.name = "Also off", .enabled = false}},
                      .rank = "0|d"}),
            decision({.id = "chores",
                      .name = "Chores",
                      .options = {{.name = "Dishes", .weight = 0.0f},
                                  {.name = "Laundry", .weight = 0.0f}},
                      .rank = "0|e"}),
        },
        std::move(selectedID));
}

// Puts a locale in place of the process's for as long as it lives.
class ScopedLocale {
public:
    explicit ScopedLocale(std::string identifier) {
        ZerezozuCore::Locale::setCurrentForTesting(std::move(identifier));
    }
    ~ScopedLocale() { ZerezozuCore::Locale::setCurrentForTesting(std::nullopt); }
    ScopedLocale(const ScopedLocale &) = delete;
    ScopedLocale &operator=(const ScopedLocale &) = delete;
};

} // namespace IntentraTesting
