/*
 * Cuts a text into tokens that can be compared with those of another text. The text is case-folded
 * and walked by code point, gathering either a word or a run of Han characters; a change of script
 * or a separator flushes what was gathered into the result. Words lose their English plural, while
 * Han runs give single characters and overlapping pairs. Fillers are dropped as words or single
 * characters, and a token keeps the place of its first appearance.
 */
#include "Platform/LanguageModel/TextTokens.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <iterator>
#include <string_view>

namespace Platform::TextTokens {

namespace {

// Words that say "choose something" rather than what to choose.
constexpr std::string_view fillerWords[] = {
    "a",      "an",     "the",    "what",  "which",   "who",      "whom", "where", "when", "how",
    "should", "shall",  "will",   "would", "can",     "could",    "do",   "does",  "did",  "i",
    "we",     "me",     "us",     "my",    "our",     "you",      "your", "to",    "for",  "of",
    "in",     "on",     "at",     "by",    "with",    "and",      "or",   "is",    "are",  "be",
    "it",     "this",   "that",   "today", "tonight", "now",      "next", "let",   "lets", "let's",
    "pick",   "choose", "random", "wheel", "decide",  "decision", "s",    "get",   "go",   "have",
    "some",   "any",    "one",    "from",
};

// Han characters that carry no subject on their own: question words, particles, pronouns,
// "choose", "today".
constexpr std::u16string_view fillerHan =
    u"的了吗呢吧啊呀啥什么哪谁个今天明晚我们你他她要去做是有一和或在选择挑好还怎样该让给把被就都";

bool isFillerWord(std::string_view word) {
    return std::find(std::begin(fillerWords), std::end(fillerWords), word) != std::end(fillerWords);
}

bool isHan(char32_t codePoint) {
    return QChar::script(codePoint) == QChar::Script_Han;
}

// "movies" -> "movie", "dishes" -> "dish", "cities" -> "city"; short words stay.
std::string singular(std::string word) {
    // The order of the endings matters: were the plain "s" tested first, "dishes" would become
    // "dishe" instead of "dish". The length limits protect short words: "pies" is too short for
    // the first rule and falls to the last, giving "pie", while "bus" and "glass" stay whole.
    if (word.size() > 4 && word.ends_with("ies")) {
        word.replace(word.size() - 3, 3, "y");
    } else if (word.size() > 4 && (word.ends_with("shes") || word.ends_with("ches") ||
                                   word.ends_with("xes") || word.ends_with("sses"))) {
        word.erase(word.size() - 2);
    } else if (word.size() > 3 && word.ends_with('s') && !word.ends_with("ss")) {
        word.pop_back();
    }
    return word;
}

void addUnique(std::vector<std::string> &tokens, std::string token) {
    if (!token.empty() && std::find(tokens.begin(), tokens.end(), token) == tokens.end()) {
        tokens.push_back(std::move(token));
    }
}

} // namespace

std::vector<std::string> tokens(std::string_view text) {
    const QString folded = QString::fromUtf8(text.data(), qsizetype(text.size())).toCaseFolded();
    const QList<uint> codePoints = folded.toUcs4();

    std::vector<std::string> result;
    QString word;
    QString hanRun;
    const auto flushWord = [&] {
        if (!word.isEmpty()) {
            const std::string plain = word.toStdString();
            // The filler test sees the word before its plural is cut. The size is in bytes, so a
            // lone ASCII letter or digit is dropped, but a lone "é" with its two bytes is kept.
            if (!isFillerWord(plain) && plain.size() > 1) {
                addUnique(result, singular(plain));
            }
            word.clear();
        }
    };
    const auto flushHan = [&] {
        const QList<uint> run = hanRun.toUcs4();
        for (qsizetype index = 0; index < run.size(); ++index) {
            const char32_t single = run[index];
            // The cast keeps only the low 16 bits, so U+27684 would look like the filler U+7684;
            // the second test keeps such characters.
            if (fillerHan.find(char16_t(single)) == std::u16string_view::npos || single > 0xFFFF) {
                addUnique(result, QString::fromUcs4(&single, 1).toStdString());
            }
            // Pairs are added even when they contain fillers: "吃什么" gives "吃", "吃什" and "什么", but
            // neither "什" nor "么" alone.
            if (index + 1 < run.size()) {
                const char32_t pair[2] = {run[index], run[index + 1]};
                addUnique(result, QString::fromUcs4(pair, 2).toStdString());
            }
        }
        hanRun.clear();
    };

    for (const uint value : codePoints) {
        const char32_t codePoint = value;
        // Han characters count as letters too, so this test has to come first. Each branch flushes
        // the other buffer before appending, so at most one is filled and tokens keep the order of
        // the text: "KTV唱歌" gives "ktv", "唱", "唱歌", "歌".
        if (isHan(codePoint)) {
            flushWord();
            hanRun.append(QString::fromUcs4(&codePoint, 1));
        } else if (QChar::isLetterOrNumber(codePoint)) {
            flushHan();
            word.append(QString::fromUcs4(&codePoint, 1));
        } else {
            flushWord();
            flushHan();
        }
    }
    // A text that ends without a separator still has its last word or run waiting here.
    flushWord();
    flushHan();
    return result;
}

std::string comparable(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()))
        .trimmed()
        .toCaseFolded()
        .toStdString();
}

bool hasHan(std::string_view text) {
    const QList<uint> codePoints = QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(),
                       [](uint codePoint) { return isHan(codePoint); });
}

} // namespace Platform::TextTokens
