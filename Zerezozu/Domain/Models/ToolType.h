#pragma once

#include <QString>
#include <array>
#include <optional>

// The app's four tools. The raw values are stable: they identify a tool in requests from
// outside the tool screens (quick actions, links).
enum class ToolType : int {
    wheel = 0,
    finger = 1,
    number = 2,
    coin = 3,
};

// Every tool, in declaration order.
inline constexpr std::array<ToolType, 4> allToolTypes = {ToolType::wheel, ToolType::finger,
                                                         ToolType::number, ToolType::coin};

constexpr int rawValue(ToolType tool) {
    return static_cast<int>(tool);
}

// The identifier of a tool is its raw value.
constexpr int id(ToolType tool) {
    return rawValue(tool);
}

// None for a raw value that names no tool.
std::optional<ToolType> toolTypeFromRawValue(int rawValue);

// The tool's localised name, as its tab and menu entry show it.
QString title(ToolType tool);
