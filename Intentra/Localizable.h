#pragma once

#include "ZerezozuCore/Locale.h"

#include <string>
#include <string_view>

namespace Intentra {

// The extension's own string table, in English and Simplified Chinese. The extension is a
// separate program from the app and cannot reach the app's translations, so it carries the few
// texts it shows itself: those of the sample decision and the titles of the intent and the
// entity. Those the app has too must stay the app's texts for the same keys, so that they read
// the same in both programs.
//
// The text of `key` in the language of `locale`: Simplified Chinese for a Chinese locale in the
// Han simplified script ("zh", "zh_CN", "zh_SG", "zh-Hans"), English for every other one. A key
// the table does not have is shown as the key itself.
std::string localizedString(std::string_view key,
                            const ZerezozuCore::Locale &locale = ZerezozuCore::Locale::current());

} // namespace Intentra
