#pragma once

#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundType.h"
#include "ZerezozuCore/Scheduler.h"

#include <functional>
#include <optional>

class StorageManager;

// What the number and coin tools' view models reach besides the preference store; each default
// (none) is the app's own.
struct ToolEnvironment {
    // Where delayed work and the history task run; none: the main scheduler.
    ZerezozuCore::Scheduler *scheduler = nullptr;
    // none: the app's gated sound player.
    std::function<void(SoundType)> playSound{};
    // The usage counter and the review prompt of one result; none: the growth manager's.
    std::function<void()> recordUse{};
    // Where history records go; none: the shared history storage. Outlives the model.
    StorageManager *storage = nullptr;
    // Where the tool keeps its state; none: the standard defaults.
    std::optional<Platform::UserDefaults> userDefaults{};
};
