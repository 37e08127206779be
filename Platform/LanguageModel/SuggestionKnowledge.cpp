/*
 * Turns lines of keyword and emoji into a hash map for exact lookup, plus a list of those keywords
 * made of multi-byte characters only, ordered by byte length with the longest first. Both parse
 * and addLines end in add, which alone writes to the two containers here, so a keyword enters the
 * list only when the map has taken it.
 */
#include "Platform/LanguageModel/SuggestionKnowledge.h"

#include <algorithm>

namespace Platform {

namespace {

// Whether the UTF-8 text is made of multi-byte characters only: Chinese, Japanese and other
// texts written without spaces between words.
bool isUnspacedScript(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char byte) {
        return static_cast<unsigned char>(byte) >= 0x80;
    });
}

} // namespace

EmojiKeywords EmojiKeywords::parse(std::string_view text) {
    EmojiKeywords keywords;
    keywords.addLines(text);
    return keywords;
}

void EmojiKeywords::addLines(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        // Both sides of the first tab need text; any further tab stays in the emoji part.
        if (tab == std::string_view::npos || tab == 0 || tab + 1 >= line.size()) {
            continue;
        }
        add(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
}

void EmojiKeywords::add(std::string keyword, std::string emoji) {
    // Tested before the keyword is moved into the map on the next line. A duplicate inserts
    // nothing, so it gets no second place in the list either.
    const bool unspaced = isUnspacedScript(keyword);
    const auto [position, inserted] = m_emoji.try_emplace(std::move(keyword), std::move(emoji));
    if (inserted && unspaced) {
        const std::string &stored = position->first;
        const auto place = std::lower_bound(
            m_unspaced.begin(), m_unspaced.end(), stored,
            [](const std::string &lhs, const std::string &rhs) { return lhs.size() > rhs.size(); });
        m_unspaced.insert(place, stored);
    }
}

const std::string *EmojiKeywords::find(std::string_view keyword) const {
    const auto found = m_emoji.find(std::string(keyword));
    return found == m_emoji.end() ? nullptr : &found->second;
}

} // namespace Platform
