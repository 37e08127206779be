#pragma once

#include "Zerezozu/Interface/UI/Presentation/PresentedScreen.h"
#include "Zerezozu/Interface/UI/ZerezozuEditor/ZerezozuEditorSheet.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/Eventually.h"

#include <optional>
#include <string>
#include <vector>

// A lunch decision of `count` options (six names, numbered from the seventh on); the second
// has a weight of 3 and the third a colour of its own.
inline ZerezozuCore::Zerezozu lunchDecision(int count,
                                            std::optional<std::vector<std::string>> tags = {}) {
    std::vector<ZerezozuCore::Option> options;
    const char *const names[] = {"Pizza", "Sushi", "Tacos", "Ramen", "Curry", "Salad"};
    for (int i = 0; i < count; ++i) {
        options.emplace_back(ZerezozuCore::Option::Init{
            .name = std::string(names[i % 6]) + (i >= 6 ? " " + std::to_string(i) : ""),
            .weight = i == 1 ? std::optional<float>(3.0f) : std::nullopt,
            .color = i == 2 ? std::optional<std::string>("#FF9500") : std::nullopt});
    }
    return ZerezozuCore::Zerezozu(
        {.icon = "🍱", .name = "What's for lunch?", .options = options, .tags = std::move(tags)});
}

// Presents the editor for `zerezozu` (none: a new decision) and waits until its sheet is shown;
// whether it was.
inline bool presentEditorSheet(ZerezozuEditorSheet &sheet,
                               const std::optional<ZerezozuCore::Zerezozu> &zerezozu) {
    return sheet.present(zerezozu) &&
           eventually(
               [&sheet] {
                   return sheet.screen() != nullptr &&
                          sheet.screen()->phase() == PresentedScreen::Phase::Shown;
               },
               3000);
}
