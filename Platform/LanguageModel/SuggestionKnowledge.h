#pragma once

#include "ZerezozuCore/Zerezozu.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

// One ready-made decision the suggestion model may draw options from, with the display names
// of its category (in every language the app ships), which help to match a decision's name.
struct SuggestionTemplate {
    ZerezozuCore::Zerezozu decision;
    std::vector<std::string> categoryNames;
};

// Emoji by keyword: a lower-case word or phrase, and the one emoji it stands for best.
class EmojiKeywords {
public:
    // Reads lines of "keyword<TAB>emoji"; blank lines and lines starting with "#" are skipped,
    // malformed lines are ignored. A keyword seen again keeps its first emoji.
    static EmojiKeywords parse(std::string_view text);
    // The same, adding to these keywords.
    void addLines(std::string_view text);

    void add(std::string keyword, std::string emoji);
    // The emoji of exactly this keyword, or nullptr.
    const std::string *find(std::string_view keyword) const;
    std::size_t size() const { return m_emoji.size(); }
    bool empty() const { return m_emoji.empty(); }

    // Every keyword that contains no space or only CJK characters, for substring matching in
    // texts without word breaks; longest first.
    const std::vector<std::string> &unspacedKeywords() const { return m_unspaced; }

private:
    std::unordered_map<std::string, std::string> m_emoji;
    std::vector<std::string> m_unspaced;
};

// Everything the suggestion model knows: the template decisions and the emoji keywords.
struct SuggestionKnowledge {
    std::vector<SuggestionTemplate> templates;
    EmojiKeywords emojiKeywords;

    bool empty() const { return templates.empty(); }
};

} // namespace Platform
