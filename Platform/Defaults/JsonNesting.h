#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// How deep JSON text may nest arrays and objects before it is refused unread. The JSON library
// and the decoders built on it recurse once per level, so text nested many thousand levels
// deep (a few hundred kilobytes are enough) would overflow the stack; no file or reply of ours
// comes anywhere near the limit.
namespace Platform::JsonNesting {

inline constexpr std::size_t maximumDepth = 512;

// The byte offset of the first "[" or "{" that opens a level deeper than `depth`, outside
// strings; none when the text stays within it. Text that is not JSON is only scanned, not
// judged: the parser refuses it afterwards.
std::optional<std::size_t> firstTooDeep(std::string_view text, std::size_t depth = maximumDepth);

} // namespace Platform::JsonNesting
