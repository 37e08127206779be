#pragma once

#include <QString>
#include <optional>
#include <string>

// The moderation screens' optional texts, from the backend's UTF-8 as Qt's strings.
inline std::optional<QString> fromUtf8(const std::optional<std::string> &text) {
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}
