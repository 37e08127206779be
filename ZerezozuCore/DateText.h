#pragma once

#include "ZerezozuCore/Locale.h"

#include <string>

namespace ZerezozuCore {

// An instant as the screens write a date with its time: the locale's abbreviated date and its
// short time, joined the way the locale joins a date and the time of day ("Dec 16, 2026 at
// 3:04 PM", "16 Dec 2026 at 15:04", "2026年12月16日 15:04"), in the process's time zone.
// `secondsSince1970` is the instant in seconds since 1970-01-01T00:00:00Z. UTF-8.
std::string abbreviatedDateShortTime(double secondsSince1970, const Locale &locale);

} // namespace ZerezozuCore
