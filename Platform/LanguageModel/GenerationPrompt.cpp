/*
 * Assembles the texts of a generation by plain concatenation, with no shared state. instructions()
 * joins fixed lines and ends them with the locale; prompt() fills the components from a decision,
 * and Components::text() joins those that have content.
 */
#include "Platform/LanguageModel/GenerationPrompt.h"

namespace Platform::GenerationPrompt {

namespace {

// Each element is one line of text; neighbouring literals without a comma form a single line, and
// "" gives a blank one. The last element must stay last and keep its trailing space, because
// instructions() appends the locale straight after it: "en_US" ends the text with "as the locale
// en_US."
constexpr std::string_view instructionLines[] = {
    "You are a decision-making assistant for an app that creates random selection wheels.",
    "Task: Based on a decision's name, description, and several user-provided options, please:",
    "",
    "- Suggest an appropriate emoji to represent the wheel name (as the icon).",
    "- Generate additional options to complete the list, so the total number of options is "
    "practical, and suitable for a random picker.",
    "- All generated options should follow guideslines:",
    "    - DO NOT generate options that are similar in content or meaning to the user-provided "
    "options, or to any new options you generate. All options should be unique and clearly "
    "distinct from each other.",
    "    - Match the style, tone, and context of the wheel name and user-provided options.",
    "    - Be short, clear, and diverse.",
    "    - Be in the same language and cultural context as the locale ",
};

} // namespace

std::string instructions(std::string_view localeIdentifier) {
    std::string text;
    bool first = true;
    for (const std::string_view line : instructionLines) {
        if (!first) {
            text += '\n';
        }
        first = false;
        text += line;
    }
    text += localeIdentifier;
    text += '.';
    return text;
}

std::string Components::text() const {
    std::string joined;
    // Skipping empty parts avoids blank lines: "Wheel name: Lunch", no options and the extra
    // "spicy" give two lines, not three.
    for (const std::string *component : {&wheelName, &userOptions, &extra}) {
        if (component->empty()) {
            continue;
        }
        if (!joined.empty()) {
            joined += '\n';
        }
        joined += *component;
    }
    return joined;
}

Components prompt(const ZerezozuCore::Zerezozu &decision, const std::optional<std::string> &extra) {
    Components components;
    // LocalSuggestionSession::respond() strips this exact prefix to recover the name, so the two
    // literals must change together.
    components.wheelName = "Wheel name: " + decision.name();
    for (const ZerezozuCore::Option &option : decision.validOptions()) {
        components.userOptionNames.push_back(option.name());
    }
    // Without a valid option the component stays empty, so text() leaves out the heading too.
    if (!components.userOptionNames.empty()) {
        components.userOptions = "User-provided options:\n";
        for (std::size_t index = 0; index < components.userOptionNames.size(); ++index) {
            if (index > 0) {
                components.userOptions += '\n';
            }
            components.userOptions += components.userOptionNames[index];
        }
    }
    components.extra = extra.value_or(std::string());
    return components;
}

} // namespace Platform::GenerationPrompt
