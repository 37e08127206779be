/*
 * Runs the finger game in virtual time, so tests can press, lift and let seconds pass without
 * waiting. The game's model gets its clock, sound and roll callbacks from the same object, and the
 * tests read what those callbacks gathered. The main scheduler is process-wide, so only one game
 * should be alive at a time.
 */
#pragma once

#include "Platform/Haptics/RecordingHapticBackend.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/Preference.h"
#include "Zerezozu/Interface/UI/Finger/FingerRouletteViewModel.h"
#include "ZerezozuCore/VirtualScheduler.h"

#include <QString>
#include <chrono>
#include <optional>
#include <vector>

namespace FingerTestSupport {

// A game in virtual time, with the haptics, sounds and roll records it gave.
class Game {
public:
    explicit Game(Preference preference = {})
        : model(FingerRouletteViewModel::Environment{
              .scheduler = &scheduler,
              .playSound = [this](SoundType sound) { sounds.push_back(sound); },
              .recordRoll = [this] { ++rolls; },
          }) {
        // Installed before the preference is set, so work the model posts to the main scheduler
        // then lands in virtual time. The destructor clears it while the scheduler still exists.
        ZerezozuCore::setMainScheduler(&scheduler);
        model.setPreference(preference);
    }
    ~Game() { ZerezozuCore::setMainScheduler(nullptr); }
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    // A new finger: its id.
    QString press(QPointF at = {100, 100}) {
        // Ids count up from F1 and are not used again after a lift.
        const QString id = QStringLiteral("F%1").arg(++m_made);
        model.touchBegan(id, at);
        return id;
    }
    void lift(const QString &id) { model.touchEnded(id); }
    void advance(std::chrono::milliseconds by) { scheduler.advance(by); }

    int highlightedCount() const {
        int count = 0;
        for (const TouchData &touch : model.touchManager()->touches()) {
            count += touch.state == TouchDotState::highlighted ? 1 : 0;
        }
        return count;
    }

    // Declared before the model, which holds its address and so must be destroyed first.
    ZerezozuCore::VirtualScheduler scheduler;
    Platform::Haptics::RecordingHapticBackend haptics;
    std::vector<SoundType> sounds;
    int rolls = 0;
    FingerRouletteViewModel model;

private:
    int m_made = 0;
};

struct ScopedDevice {
    ScopedDevice(Platform::DeviceIdiom idiom,
                 std::optional<Platform::SystemVersion> version = std::nullopt) {
        Platform::PlatformInfo::setDeviceIdiom(idiom);
        Platform::PlatformInfo::setSystemVersion(version);
    }
    // Clears both overrides instead of putting earlier ones back, so an inner scope would also end
    // an outer one's settings.
    ~ScopedDevice() {
        Platform::PlatformInfo::setDeviceIdiom(std::nullopt);
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
    }
    ScopedDevice(const ScopedDevice &) = delete;
    ScopedDevice &operator=(const ScopedDevice &) = delete;
};

inline Preference preference(bool tapMode, std::int64_t winners = 1, double duration = 4.0) {
    Preference value;
    value.setTapMode(tapMode);
    value.setTouchWinners(winners);
    value.setTouchAnimationDuration(duration);
    return value;
}

} // namespace FingerTestSupport
