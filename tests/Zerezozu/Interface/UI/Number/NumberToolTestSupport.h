#pragma once

#include "Platform/Defaults/StorageLocations.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Models/CoinHistory.h"
#include "Zerezozu/Domain/Models/NumberHistory.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Domain/Models/WheelHistory.h"
#include "Zerezozu/Domain/Store/PreferenceStore.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"
#include "tests/ZerezozuCore/ScriptedRandomSource.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ToolTest {

using GrowthTestSupport::VirtualTime;

// The value that makes randomBelow(bound) give `result` (every bound here is far below 2^54).
inline std::uint64_t drawing(std::uint64_t bound, std::uint64_t result) {
    return bound * 1000 + result;
}

// A fresh installation in virtual time: the standard defaults, a preference store and a history
// store of its own, set up unless asked not to.
class Tools {
public:
    explicit Tools(bool withHistory = true) {
        if (withHistory) {
            m_history.setup(false);
        }
    }

    PreferenceStore &preferences() { return m_preferences; }
    StorageManager &history() { return m_history; }
    VirtualTime &time() { return m_time; }
    int uses() const { return m_uses; }
    std::function<void()> recordUse() {
        return [this] { ++m_uses; };
    }

    void changePreference(const std::function<void(Preference &)> &change) {
        Preference preference = m_preferences.storedPreference();
        change(preference);
        m_preferences.setStoredPreference(preference);
    }

    template<class History>
    std::vector<History> records() {
        return m_history.modelContext() ? m_history.modelContext()->fetch<History>()
                                        : std::vector<History>{};
    }

private:
    TemporaryStorage m_storage;
    VirtualTime m_time;
    PreferenceStore m_preferences;
    StorageManager m_history{Platform::StorageLocations::homeFolder() / "history.store"};
    int m_uses = 0;
};

} // namespace ToolTest
