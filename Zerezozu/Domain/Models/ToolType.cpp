/*
 * Maps raw numbers back to tools and gives each tool its translated title.
 */
#include "Zerezozu/Domain/Models/ToolType.h"

#include <QtGlobal>

std::optional<ToolType> toolTypeFromRawValue(int rawValue) {
    // Only tools listed in allToolTypes can be found, so a new enumerator must be added there too;
    // 4 or -1 gives none.
    for (const ToolType tool : allToolTypes) {
        if (static_cast<int>(tool) == rawValue) {
            return tool;
        }
    }
    return std::nullopt;
}

QString title(ToolType tool) {
    switch (tool) {
    case ToolType::wheel:
        //% "Wheel"
        return qtTrId("tab_wheel");
    case ToolType::finger:
        //% "Finger"
        return qtTrId("tab_finger");
    case ToolType::number:
        //% "Number"
        return qtTrId("tab_number");
    case ToolType::coin:
        //% "Coin"
        return qtTrId("tab_coin");
    }
    return {};
}
