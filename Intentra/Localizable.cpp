#include "Intentra/Localizable.h"

#include <array>

namespace Intentra {
namespace {

struct Entry {
    std::string_view key;
    std::string_view english;
    std::string_view simplifiedChinese;
};

constexpr std::array table = {
    // The titles a shortcut runner shows for the intent, its parameter and the entity.
    Entry{"intent_make_zerezozu_title", "Make a Decision", "做个决定"},
    Entry{"intent_zerezozu_entity_type", "Decision", "决定"},
    Entry{"common_name", "Name", "名称"},
    Entry{"zerezozu_default_question", "What's for lunch?", "午饭吃什么？"},
    Entry{"zerezozu_default_icon", "🍔", "🍔"},
    Entry{"zerezozu_default_option_1", "Pizza", "披萨"},
    Entry{"zerezozu_default_option_2", "Sushi", "寿司"},
    Entry{"zerezozu_default_option_3", "Burger", "汉堡"},
    Entry{"zerezozu_default_option_4", "Salad", "沙拉"},
    Entry{"zerezozu_default_option_5", "Noodles", "面条"},
    Entry{"zerezozu_default_option_6", "Tacos", "塔可"},
};

bool isSimplifiedChinese(const ZerezozuCore::Locale &locale) {
    // Locale gives every Chinese locale its likely script, so "zh_TW" reads as Traditional and
    // is better served by English than by a script its reader did not choose.
    return locale.languageCode() == "zh" && locale.scriptCode() == "Hans";
}

} // namespace

std::string localizedString(std::string_view key, const ZerezozuCore::Locale &locale) {
    for (const Entry &entry : table) {
        if (entry.key == key) {
            return std::string(isSimplifiedChinese(locale) ? entry.simplifiedChinese
                                                           : entry.english);
        }
    }
    return std::string(key);
}

} // namespace Intentra
