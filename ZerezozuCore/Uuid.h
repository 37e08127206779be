#pragma once

#include <string>

namespace ZerezozuCore {

// A new random (version 4) UUID in canonical text: 36 characters, upper-case hex digits,
// for example "3F2504E0-4F89-41D3-9A0C-0305E82C3301". Its bytes come from `currentRandomSource()`.
std::string makeUuidString();

} // namespace ZerezozuCore
