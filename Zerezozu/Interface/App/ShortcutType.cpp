/*
 * Keeps the facts about each quick action in one table, from which the lookups by case and by
 * identifier both read. A new case needs an entry here at its enum position and a place in
 * allShortcutTypes, or it cannot be found by its identifier.
 */
#include "Zerezozu/Interface/App/ShortcutType.h"

#include <cstddef>

namespace {

struct Entry {
    std::string_view rawValue;
    std::string_view caseName;
    ToolType tool;
};

// Indexed by the case's position.
constexpr std::array<Entry, 4> entries = {{
    {"com.larkfen.shortcut.createnew", "createNew", ToolType::wheel},
    {"com.larkfen.shortcut.flipcoin", "flipCoin", ToolType::coin},
    {"com.larkfen.shortcut.touch", "touch", ToolType::finger},
    {"com.larkfen.shortcut.number", "number", ToolType::number},
}};

const Entry &entry(ShortcutType shortcut) {
    // The index is not range-checked, so the value must be a declared case.
    return entries[static_cast<std::size_t>(shortcut)];
}

} // namespace

std::string_view rawValue(ShortcutType shortcut) {
    return entry(shortcut).rawValue;
}

std::optional<ShortcutType> shortcutTypeFromRawValue(std::string_view rawValue) {
    for (const ShortcutType shortcut : allShortcutTypes) {
        if (entry(shortcut).rawValue == rawValue) {
            return shortcut;
        }
    }
    return std::nullopt;
}

std::optional<ShortcutType> shortcutTypeFromRawValue(const QString &rawValue) {
    // Kept in a local because the view points into its bytes during the lookup.
    const QByteArray utf8 = rawValue.toUtf8();
    return shortcutTypeFromRawValue(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::string_view caseName(ShortcutType shortcut) {
    return entry(shortcut).caseName;
}

ToolType toolType(ShortcutType shortcut) {
    return entry(shortcut).tool;
}
