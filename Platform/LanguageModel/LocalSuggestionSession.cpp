/*
 * Proposes options by ranking library templates against the wheel name, the extra text and the
 * user's options. respond() tokenises the text, scores and sorts the templates, then collects new
 * options from the best ones until it has enough, and finally chooses an icon. Comparisons use the
 * normalised form from TextTokens::comparable(), while the answer keeps the library's spelling.
 * The session is not changed by a call, so the same prompt and knowledge give the same answer.
 */
#include "Platform/LanguageModel/LocalSuggestionSession.h"

#include "Platform/LanguageModel/LanguageModelError.h"
#include "Platform/LanguageModel/TextTokens.h"
#include "ZerezozuCore/StableSort.h"

#include <algorithm>
#include <unordered_set>

namespace Platform {

namespace {

// entry points into the templates of m_knowledge, so it is valid only while the session holds that
// knowledge.
struct Scored {
    const SuggestionTemplate *entry;
    int score;
};

// Counts entries of the query, not distinct words: {"a", "a", "b"} against {"a", "c"} gives 2,
// while repeats in other add nothing.
int sharedCount(const std::vector<std::string> &query, const std::vector<std::string> &other) {
    int count = 0;
    for (const std::string &token : query) {
        if (std::find(other.begin(), other.end(), token) != other.end()) {
            ++count;
        }
    }
    return count;
}

// Adds up the evidence that a template fits. An exact name match with one shared name token gives
// 10 + 3 = 13, and one of the user's options found in the template raises it to 15. Zero means
// nothing in common, and respond() drops such a template.
int scoreTemplate(const SuggestionTemplate &entry, const std::string &comparableName,
                  const std::vector<std::string> &query,
                  const std::unordered_set<std::string> &userOptions) {
    const ZerezozuCore::Zerezozu &decision = entry.decision;
    int score = 0;
    // The empty check matters: two names that both normalise to nothing would otherwise count as
    // an exact match.
    if (!comparableName.empty() && TextTokens::comparable(decision.name()) == comparableName) {
        score += 10;
    }
    score += 3 * sharedCount(query, TextTokens::tokens(decision.name()));
    std::vector<std::string> categoryTokens;
    for (const std::string &name : entry.categoryNames) {
        for (std::string &token : TextTokens::tokens(name)) {
            categoryTokens.push_back(std::move(token));
        }
    }
    // The tokens of all categories are pooled first, so a query token found in two categories
    // still earns 2, not 4.
    score += 2 * sharedCount(query, categoryTokens);
    std::vector<std::string> optionTokens;
    for (const ZerezozuCore::Option &option : decision.options()) {
        if (userOptions.contains(TextTokens::comparable(option.name()))) {
            score += 2;
        }
        for (std::string &token : TextTokens::tokens(option.name())) {
            optionTokens.push_back(std::move(token));
        }
    }
    score += sharedCount(query, optionTokens);
    return score;
}

// The emoji of a keyword of the text: words (and their singular) looked up one by one, and in
// texts with Han characters the longest keyword found inside the text.
const std::string *iconForText(std::string_view text, const EmojiKeywords &keywords) {
    if (TextTokens::hasHan(text)) {
        for (const std::string &keyword : keywords.unspacedKeywords()) {
            // Sizes are in bytes, and a common Han character takes three in UTF-8, so this pass
            // skips single characters. The first hit wins, so finding the longest keyword relies
            // on unspacedKeywords() listing longer ones first.
            if (keyword.size() > 3 && text.find(keyword) != std::string_view::npos) {
                return keywords.find(keyword);
            }
        }
    }
    for (const std::string &token : TextTokens::tokens(text)) {
        if (const std::string *emoji = keywords.find(token)) {
            return emoji;
        }
    }
    if (TextTokens::hasHan(text)) {
        // A single character as a last resort: "猫" for a cat.
        for (const std::string &keyword : keywords.unspacedKeywords()) {
            if (keyword.size() <= 3 && text.find(keyword) != std::string_view::npos) {
                return keywords.find(keyword);
            }
        }
    }
    return nullptr;
}

} // namespace

LocalSuggestionSession::LocalSuggestionSession(std::string instructions,
                                               std::shared_ptr<const SuggestionKnowledge> knowledge)
    : m_instructions(std::move(instructions))
    , m_knowledge(std::move(knowledge)) {}

GeneratedZerezozu
LocalSuggestionSession::respond(const GenerationPrompt::Components &prompt) const {
    if (!m_knowledge || m_knowledge->empty()) {
        throw SuggestionError(SuggestionError::Code::dataUnavailable);
    }
    constexpr std::string_view namePrefix = "Wheel name: ";
    // With the prefix left in, "Wheel name" would take part in the matching. "Wheel name: Lunch"
    // becomes "Lunch"; a text without the prefix is used whole.
    const std::string name = prompt.wheelName.starts_with(namePrefix)
                                 ? prompt.wheelName.substr(namePrefix.size())
                                 : prompt.wheelName;
    // The line feed keeps the last word of the name apart from the first word of the extra text.
    // The exact name comparison below uses the name alone, so extra text cannot spoil it.
    const std::string subject = prompt.extra.empty() ? name : name + "\n" + prompt.extra;
    const std::vector<std::string> query = TextTokens::tokens(subject);

    std::unordered_set<std::string> userOptions;
    // Options that normalise alike collapse into one entry, so the number wanted below depends on
    // distinct options.
    for (const std::string &option : prompt.userOptionNames) {
        userOptions.insert(TextTokens::comparable(option));
    }

    const std::string comparableName = TextTokens::comparable(name);
    std::vector<Scored> scored;
    for (const SuggestionTemplate &entry : m_knowledge->templates) {
        const int score = scoreTemplate(entry, comparableName, query, userOptions);
        if (score > 0) {
            scored.push_back({&entry, score});
        }
    }
    // Our own stable merge sort: equal scores keep the library's order.
    ZerezozuCore::stableSort(
        scored.begin(), scored.end(),
        [](const Scored &lhs, const Scored &rhs) { return lhs.score > rhs.score; });

    // Aims to fill the wheel up to practicalTotal, within the two limits. The comparison comes
    // before the subtraction because unsigned values would wrap: a user with too many options
    // would then get the maximum instead of the minimum.
    const std::size_t wanted =
        std::clamp(practicalTotal > userOptions.size() ? practicalTotal - userOptions.size() : 0,
                   minimumProposals, maximumProposals);
    GeneratedZerezozu answer;
    std::unordered_set<std::string> proposed;
    // Templates that fit far worse than the best one only add noise.
    const int threshold = scored.empty() ? 0 : std::max(1, scored.front().score / 2);
    const SuggestionTemplate *source = nullptr;
    for (const Scored &candidate : scored) {
        // Stopping here is enough because the list is sorted by falling score: no later template
        // can reach the threshold either.
        if (candidate.score < threshold || answer.options.size() >= wanted) {
            break;
        }
        for (const ZerezozuCore::Option &option : candidate.entry->decision.options()) {
            if (answer.options.size() >= wanted) {
                break;
            }
            std::string key = TextTokens::comparable(option.name());
            // Skips names that normalise to nothing, those the user already has and those an
            // earlier template supplied.
            if (key.empty() || userOptions.contains(key) || proposed.contains(key)) {
                continue;
            }
            proposed.insert(std::move(key));
            answer.options.push_back(option.name());
            // Remembers the first template that really contributed an option, which need not be
            // the best-scoring one if the user already has all of that one's options.
            if (!source) {
                source = candidate.entry;
            }
        }
    }
    // This exit also protects the icon choice below: source is set with the first accepted option,
    // so past this point it is not null.
    if (answer.options.empty()) {
        throw SuggestionError(SuggestionError::Code::nothingToPropose);
    }

    // An emoji matching the user's own text comes first, then the icon of the contributing
    // template, then the default, so a missing or empty template icon does not leave the answer
    // without one.
    if (const std::string *emoji = iconForText(subject, m_knowledge->emojiKeywords)) {
        answer.icon = *emoji;
    } else if (source->decision.icon() && !source->decision.icon()->empty()) {
        answer.icon = *source->decision.icon();
    } else {
        answer.icon = std::string(ZerezozuCore::Zerezozu::defaultIcon);
    }
    return answer;
}

} // namespace Platform
