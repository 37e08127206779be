#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform::TextTokens {

// The comparable pieces of a text, for matching a decision's name with templates: case-folded
// words of letters and digits (English plurals reduced to their singular, common filler words
// left out), and for Han characters each character and each pair of neighbouring characters
// (filler characters left out as singles). In order of appearance, without repeats.
std::vector<std::string> tokens(std::string_view text);

// The text as options are compared: case-folded, white space removed at both ends.
std::string comparable(std::string_view text);

// Whether the text has a Han character (so keywords are found inside it, not by words).
bool hasHan(std::string_view text);

} // namespace Platform::TextTokens
