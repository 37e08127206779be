#pragma once

#include "Zerezozu/Domain/Models/ToolType.h"

#include <QMetaType>
#include <QString>
#include <array>
#include <optional>
#include <string_view>

// The four home-screen quick actions (desktop actions here). The raw values are the action
// identifiers.
enum class ShortcutType {
    createNew,
    flipCoin,
    touch,
    number,
};

inline constexpr std::array<ShortcutType, 4> allShortcutTypes = {
    ShortcutType::createNew, ShortcutType::flipCoin, ShortcutType::touch, ShortcutType::number};

// "com.larkfen.shortcut.createnew" and so on.
std::string_view rawValue(ShortcutType shortcut);
// The case of an identifier, matched exactly (whole text, letter case included); none otherwise.
std::optional<ShortcutType> shortcutTypeFromRawValue(std::string_view rawValue);
std::optional<ShortcutType> shortcutTypeFromRawValue(const QString &rawValue);
// "createNew", "flipCoin": how log lines name it.
std::string_view caseName(ShortcutType shortcut);
// The tool a quick action opens; createNew opens the wheel, that is the main screen itself.
ToolType toolType(ShortcutType shortcut);

Q_DECLARE_METATYPE(ShortcutType)
