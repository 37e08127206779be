#pragma once

#include "Packages/SpinWheel/Sources/Animation/WheelAnimator.h"
#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"
#include "Packages/SpinWheel/Sources/Engine/SpinWheelContext.h"
#include "Packages/SpinWheel/Sources/Engine/WheelDragValue.h"
#include "Packages/SpinWheel/Sources/Models/SpinWheelItemList.h"
#include "Packages/SpinWheel/Sources/Models/SpinWheelState.h"
#include "Packages/SpinWheel/Sources/Models/WheelSlice.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/SecureRandom.h"

#include <QSizeF>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace SpinWheel {

// The wheel's logic: its state, slices, rotation, spins, touches and the callbacks that tell
// the caller what happened. The view owns one engine, draws its slices, carries out its
// motions through the animator (whose shown rotations come back here) and hands it the
// touches. Angles are radians; the rotation grows clockwise on screen and the slice holding
// the rotation (mod 2π) sits under the pointer at the top.
//
// Everything runs on the scheduler's thread. Callbacks may call back into the engine, but must
// not destroy it.
class SpinWheelEngine {
public:
    using ShouldSpin = std::function<bool()>;
    using OnSpin = std::function<void()>;
    // The landed item (null when the spin ended without one) and the wheel's rotation.
    using OnSpinEnd = std::function<void(const SpinWheelItemPtr &item, double rotation)>;
    using OnSliceTap = std::function<void(const SpinWheelItemPtr &item)>;
    // Always with an item: the one that came under the pointer while the wheel turned, or the
    // one a stop (a tap, a slow release) left there.
    using OnResultChange = std::function<void(const SpinWheelItemPtr &item)>;
    using OnNoEnabledItems = std::function<void()>;
    using Observer = std::function<void()>;

    // Starts in config.initialState at config.initialRotation, with slices built for them.
    // A null `randomSource` draws from the current random source at each spin. The animator
    // and the scheduler must outlive the engine.
    SpinWheelEngine(SpinWheelItems items, SpinWheelConfig config, WheelAnimator &animator,
                    ZerezozuCore::Scheduler &scheduler = ZerezozuCore::mainScheduler(),
                    ZerezozuCore::RandomSource *randomSource = nullptr);
    SpinWheelEngine(const SpinWheelEngine &) = delete;
    SpinWheelEngine &operator=(const SpinWheelEngine &) = delete;
    ~SpinWheelEngine();

    // The caller's items and configuration. The slices are rebuilt when the items (by their
    // own equality) or the configuration (by its own equality) change; initialState and
    // initialRotation of a new configuration do not touch a running wheel.
    void setItems(SpinWheelItems items);
    void setConfig(SpinWheelConfig config);
    const SpinWheelItems &items() const { return m_items; }
    const SpinWheelConfig &config() const { return m_config; }

    // The caller's callbacks; each replaces the previous one. Without one, shouldSpin allows
    // every spin and the others do nothing.
    void setShouldSpin(ShouldSpin callback) { m_shouldSpin = std::move(callback); }
    void setOnSpin(OnSpin callback) { m_onSpin = std::move(callback); }
    void setOnSpinEnd(OnSpinEnd callback) { m_onSpinEnd = std::move(callback); }
    void setOnSliceTap(OnSliceTap callback) { m_onSliceTap = std::move(callback); }
    void setOnResultChange(OnResultChange callback) { m_onResultChange = std::move(callback); }
    void setOnNoEnabledItems(OnNoEnabledItems callback) {
        m_onNoEnabledItems = std::move(callback);
    }

    // For the view: the slices were rebuilt; the state changed.
    void setOnSlicesChanged(Observer observer) { m_onSlicesChanged = std::move(observer); }
    void setOnStateChanged(Observer observer) { m_onStateChanged = std::move(observer); }

    // What the spin button and the spin trigger do: a spin of 8 whole turns over
    // config.spinDuration.
    void spin();
    // What a change of the reset trigger does: the state becomes idle and the remembered result
    // is forgotten; a pending spin end is dropped. A running motion runs on to its end.
    void reset();
    // A rotation the view shows: gives the live result (the item under the pointer, reported
    // once per change while the wheel is not idle) and becomes the current rotation. Every
    // animator frame arrives here; the view reports its first shown rotation itself.
    void reportRotation(double rotation);

    // The touch on the wheel: every change (the first at touch-down) and its end, with the
    // size of the wheel's square. Ignored when config.allowsDragToSpin is false.
    void dragChanged(const WheelDragValue &value, QSizeF wheelSize);
    void dragEnded(const WheelDragValue &value, QSizeF wheelSize);

    const SpinWheelState &state() const { return m_wheelState; }
    const std::vector<WheelSlice> &slices() const { return m_slices; }
    // The rotation the wheel was last sent to (the end of its current or last motion).
    double targetRotation() const { return m_targetRotation; }
    // The rotation last reported by the view or set by a drag.
    double currentRotation() const { return m_context.currentRotation; }
    // The id of the item last reported by onResultChange.
    const std::optional<std::string> &resultID() const { return m_resultID; }
    bool isDragging() const { return m_context.isDragging; }
    bool isSpinEndPending() const { return m_context.endTask.isPending(); }

private:
    void startSpin(double rotation, double duration);
    // Stops where the wheel is shown: the slice under the pointer becomes the result (when it
    // is not already), the state idle, and the spin ends without a winner.
    void stopSpin();
    // Reports the item under the pointer at `rotation` when it is not the one last reported.
    void updateResult(double rotation);
    void animateSpin(const SpinWheelItemPtr &target, double rotation, double duration);
    void finish(const SpinWheelItemPtr &target, double rotation);
    void handleTap(const WheelDragValue &value, QSizeF wheelSize);
    void handleRelease(const WheelDragValue &value, QSizeF wheelSize);

    // Sends the shown wheel to `rotation` with `animation`; it becomes the target rotation.
    void moveTo(double rotation, const WheelAnimation &animation);
    void setWheelState(SpinWheelState state);
    void rebuildSlices();
    bool shouldSpin() const;
    ZerezozuCore::RandomSource &randomSource() const;

    WheelAnimator &m_animator;
    ZerezozuCore::RandomSource *m_randomSource;

    SpinWheelItems m_items;
    SpinWheelConfig m_config;
    SpinWheelState m_wheelState;
    std::vector<WheelSlice> m_slices;
    double m_targetRotation;
    // What the view shows now: where the next motion starts.
    double m_shownRotation;
    std::optional<std::string> m_resultID;
    SpinWheelContext m_context;

    ShouldSpin m_shouldSpin;
    OnSpin m_onSpin;
    OnSpinEnd m_onSpinEnd;
    OnSliceTap m_onSliceTap;
    OnResultChange m_onResultChange;
    OnNoEnabledItems m_onNoEnabledItems;
    Observer m_onSlicesChanged;
    Observer m_onStateChanged;
};

} // namespace SpinWheel
