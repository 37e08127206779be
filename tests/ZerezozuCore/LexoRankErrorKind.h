#pragma once

#include "ZerezozuCore/LexoRankError.h"

#include <functional>
#include <optional>

// The kind of LexoRankError that `operation` throws, or nothing when it succeeds.
inline std::optional<ZerezozuCore::LexoRankError::Kind>
lexoRankErrorKind(const std::function<void()> &operation) {
    try {
        operation();
    } catch (const ZerezozuCore::LexoRankError &error) {
        return error.kind();
    }
    return std::nullopt;
}
