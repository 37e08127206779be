#pragma once

#include "ZerezozuCore/Zerezozu.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// What a generation is told, built as pure text so that it can be checked word for word.
namespace GenerationPrompt {

// The instructions of a session: the fixed task text, then the locale identifier and ".".
std::string instructions(std::string_view localeIdentifier);

// The three components of the prompt, in order: the wheel name line, the user's valid options
// (empty text when there is none) and the extra text (empty text when there is none).
struct Components {
    std::string wheelName;
    std::string userOptions;
    std::string extra;

    // The valid option names, in order, as the second component lists them.
    std::vector<std::string> userOptionNames;

    // The components that are not empty, joined with a line feed.
    std::string text() const;
};

Components prompt(const ZerezozuCore::Zerezozu &decision, const std::optional<std::string> &extra);

} // namespace GenerationPrompt

} // namespace Platform
