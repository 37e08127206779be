#pragma once

#include <QString>
#include <string_view>

// A sound's name as Qt's audio classes take it.
inline QString soundFileName(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
