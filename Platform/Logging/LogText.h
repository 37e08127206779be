#pragma once

#include <string>

namespace Platform::Logging {

// Makes a message one line of plain text, in place. Messages carry outside text (a link's id,
// a server's reply, a file's name), and a line feed or a terminal's control sequence in it would
// write a line that looks like one of ours, or rewrite what a reader sees. Control characters
// are written as escapes instead: "\n", "\r" and "\t", "\xHH" for the other C0 ones and DEL,
// "\uHHHH" for the C1 ones and the Unicode line and paragraph separators. Everything else,
// backslashes included, is left as it is; text without any of them is not touched.
void makeOneLine(std::string &text);

} // namespace Platform::Logging
