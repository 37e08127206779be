/*
 * Runs the wheel from touch or button to reported result. spin() and a fast release meet in
 * startSpin(), which settles the landing before anything moves, then animateSpin() starts the
 * motion and a timer whose firing calls finish(). Meanwhile the animator's frames return through
 * reportRotation() and update the live result. Three angles are kept apart: the target of the last
 * motion, the rotation on screen, and the current rotation, which a drag sets ahead of the screen.
 * A touch must pass through dragChanged() before dragEnded(), because the first change records its
 * start and cancels the pending end.
 */
#include "Packages/SpinWheel/Sources/Engine/SpinWheelEngine.h"

#include "Packages/SpinWheel/Sources/Engine/LogText.h"
#include "Packages/SpinWheel/Sources/Engine/SpinWheelConstants.h"
#include "Packages/SpinWheel/Sources/Engine/WheelGestureMath.h"
#include "Packages/SpinWheel/Sources/Slices/WheelSliceBuilder.h"
#include "ZerezozuCore/Logger.h"
#include "ZerezozuCore/Weightable.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace SpinWheel {
namespace {

using ZerezozuCore::Logger::debug;
using ZerezozuCore::Logger::info;
namespace Constants = SpinWheelConstants;

constexpr double fullTurn = 2 * std::numbers::pi;

// Callbacks are called through a copy, so one that replaces itself does not end its own call.
template<class Callback, class... Args>
void call(const Callback &callback, Args &&...args) {
    // Calling an empty std::function would throw, so an unset callback is skipped.
    if (callback) {
        const Callback copy = callback;
        copy(std::forward<Args>(args)...);
    }
}

double length(QPointF vector) {
    return std::hypot(vector.x(), vector.y());
}

} // namespace

// The slices are built from m_items, m_config and m_wheelState, so those members must stay
// declared before m_slices. The initial values are read from m_config because `config` has already
// been moved from.
SpinWheelEngine::SpinWheelEngine(SpinWheelItems items, SpinWheelConfig config,
                                 WheelAnimator &animator, ZerezozuCore::Scheduler &scheduler,
                                 ZerezozuCore::RandomSource *randomSource)
    : m_animator(animator)
    , m_randomSource(randomSource)
    , m_items(std::move(items))
    , m_config(std::move(config))
    , m_wheelState(m_config.initialState)
    , m_slices(WheelSliceBuilder::buildSlices(m_items, m_config, m_wheelState))
    , m_targetRotation(m_config.initialRotation)
    , m_shownRotation(m_config.initialRotation)
    , m_context(scheduler) {
    m_animator.setFrameHandler([this](double rotation) { reportRotation(rotation); });
}

SpinWheelEngine::~SpinWheelEngine() {
    // The animator outlives the engine and its handler holds `this`; a frame shown later would
    // otherwise call into a destroyed engine.
    m_animator.setFrameHandler({});
}

void SpinWheelEngine::setItems(SpinWheelItems items) {
    // Compared before the move overwrites the old list. A list that counts as equal is still
    // stored, but the slices are left alone.
    const bool changed = !sameItems(m_items, items);
    m_items = std::move(items);
    if (changed)
        rebuildSlices();
}

void SpinWheelEngine::setConfig(SpinWheelConfig config) {
    const bool changed = !(m_config == config);
    m_config = std::move(config);
    if (changed)
        rebuildSlices();
}

void SpinWheelEngine::spin() {
    startSpin(Constants::defaultSpinRotations * fullTurn, m_config.spinDuration);
}

void SpinWheelEngine::reset() {
    info("Reset wheel to idle");
    // A timer left running would call finish() later and turn the idle wheel back to selected.
    m_context.endTask.cancel();
    setWheelState(SpinWheelState::idle());
    // With the id forgotten, the next result is reported even if it is the same item as before.
    m_resultID.reset();
}

void SpinWheelEngine::reportRotation(double rotation) {
    // The result is updated first, so an onResultChange callback still reads the previous frame's
    // value from currentRotation().
    if (!m_wheelState.isIdle())
        updateResult(rotation);
    m_context.currentRotation = rotation;
    m_shownRotation = rotation;
}

void SpinWheelEngine::updateResult(double rotation) {
    const auto index = WheelSliceBuilder::sliceIndexAt(m_slices, rotation);
    if (!index)
        return;
    // The item is held by a copy because the callback may rebuild m_slices. Comparing ids rather
    // than indices keeps quiet when the pointer passes between slices that repeat one item.
    const SpinWheelItemPtr item = m_slices[*index].item;
    std::string id = item->id();
    if (!m_resultID || *m_resultID != id) {
        m_resultID = std::move(id);
        call(m_onResultChange, item);
    }
}

void SpinWheelEngine::startSpin(double rotation, double duration) {
    if (!shouldSpin()) {
        info("Spin cancelled by external listener");
        return;
    }
    // Checked before any state changes, so a wheel with nothing to land on never enters the
    // spinning state.
    if (!WheelSliceBuilder::hasEligibleItem(WheelSliceBuilder::wheelList(m_items, m_config))) {
        info("No enabled items, notify external listener");
        call(m_onNoEnabledItems);
        return;
    }

    // Whole turns only, so a wheel at rest does not visibly move; it keeps the angles of the
    // spin's end small however many spins came before.
    m_targetRotation = std::fmod(m_targetRotation, fullTurn);
    // fmod keeps the sign, so 450° becomes 90° and −450° becomes −90°. The shown rotation is
    // reduced as well because moveTo() starts the motion from it.
    m_context.currentRotation = m_targetRotation;
    m_shownRotation = m_targetRotation;
    debug("Reset rotation to " + LogText::degrees(m_context.currentRotation));

    // The observers and onSpin may change the items or the configuration, so the list to draw from
    // is built after them instead of being kept from the check above.
    setWheelState(SpinWheelState::spinning());
    call(m_onSpin);

    const double naturalEnd = m_context.currentRotation + rotation;
    debug(
        "Determin spin type with current rotation: " + LogText::degrees(m_context.currentRotation) +
        ", rotation from velocity: " + LogText::degrees(rotation));

    if (std::fabs(rotation) > Constants::minimumSpinRotation) {
        const SpinWheelItems entries = WheelSliceBuilder::wheelList(m_items, m_config);
        const auto index = ZerezozuCore::weightedRandomIndex(entries, randomSource());
        // The drawn index refers to the wheel list but is used on m_slices, so both must have the
        // same order. The bound check sends an index without a slice to the natural spin below.
        if (index && *index < m_slices.size()) {
            const WheelSlice target = m_slices[*index];
            debug("Targeted spin with initial rotation: " + LogText::degrees(rotation) +
                  ", target slice: " + target.item->id());
            // Between 5 % and 94 % of the slice, never on its edges, after the whole turns
            // that carry the wheel past the natural end in the direction of travel.
            const auto percent = static_cast<double>(ZerezozuCore::randomBelow(90, randomSource()));
            // From 90°, 8 turns give a natural end of 2970°, or 8.25 turns, rounded up to 9
            // (3240°). With a slice from 120° to 180° and percent 45, the end is 120 + 60 × 0.5 +
            // 3240 = 3390°, which is 150° on the wheel. For a natural end of −2970° the turns are
            // subtracted, giving −3090°, again 150° on the wheel.
            const double turns = std::ceil(std::fabs(naturalEnd) / fullTurn) * fullTurn;
            const double direction = naturalEnd >= 0 ? 1 : -1;
            const double end =
                target.startAngle + target.span() * (percent + 5) / 100 + direction * turns;
            animateSpin(target.item, end, duration);
            return;
        }
    }
    // Reached by a short spin or when no usable index was drawn. The null target makes finish()
    // leave the wheel idle and report no item.
    info("Natural spin with initial rotation: " + LogText::degrees(rotation));
    animateSpin(nullptr, naturalEnd, duration);
}

void SpinWheelEngine::animateSpin(const SpinWheelItemPtr &target, double rotation,
                                  double duration) {
    // The duration is sanitised once, so the motion and the end agree on it.
    const WheelAnimation animation = WheelAnimation::spin(duration);
    debug("Spin with animation: " + LogText::degrees(rotation) +
          ", duration: " + LogText::number(animation.duration));
    moveTo(rotation, animation);

    // A 5 s spin is reported as ended after about 5.1 s. The sanitised duration is finite and at
    // most 3600 s, so the count of nanoseconds fits the 64-bit cast.
    const double endDelay = animation.duration + Constants::animationDelayBuffer;
    const auto nanoseconds = std::chrono::nanoseconds(
        static_cast<std::int64_t>(endDelay * static_cast<double>(Constants::nanosPerSecond)));
    // `target` is captured by copy, since the caller's reference is gone when the timer fires.
    m_context.endTask.start(nanoseconds, [this, target, rotation] { finish(target, rotation); });
}

void SpinWheelEngine::finish(const SpinWheelItemPtr &target, double rotation) {
    // The state is set before the callback, so onSpinEnd sees the wheel already selected or idle.
    setWheelState(target ? SpinWheelState::selected(target->id()) : SpinWheelState::idle());
    call(m_onSpinEnd, target, rotation);
}

// Does not cancel the timer itself: it relies on dragChanged() having done so at touch-down, or a
// second end would follow. A slow drag of an idle wheel also ends here and so calls onSpinEnd.
void SpinWheelEngine::stopSpin() {
    // The wheel settles where it is shown.
    moveTo(m_context.currentRotation, WheelAnimation::stop());
    // The pointer's slice is the result at rest, also after a drag of an idle wheel, which
    // reports nothing while it turns.
    updateResult(m_context.currentRotation);
    setWheelState(SpinWheelState::idle());
    call(m_onSpinEnd, SpinWheelItemPtr(), m_context.currentRotation);
}

void SpinWheelEngine::dragChanged(const WheelDragValue &value, QSizeF wheelSize) {
    if (!m_config.allowsDragToSpin)
        return;

    if (!m_context.isDragging) {
        debug("Drag started");
        if (m_wheelState.isSelected())
            setWheelState(SpinWheelState::idle());
        m_context.isDragging = true;
        m_context.dragStartRotation = m_context.currentRotation;
        m_context.dragStartTime = value.time;
        m_context.drag = {};
        // A touch freezes a turning wheel where it is shown; a spinning state stays until the
        // touch ends and decides.
        m_context.endTask.cancel();
        moveTo(m_context.currentRotation, WheelAnimation::immediate());
    }

    const double startAngle = WheelGestureMath::screenAngle(value.startLocation, wheelSize);
    const double angle = WheelGestureMath::screenAngle(value.location, wheelSize);
    // Must run before baseAngle is read, so that the rotation takes this move into account.
    m_context.drag.update(angle);
    const double rotation = WheelGestureMath::dragRotation(
        m_context.dragStartRotation, m_context.drag.baseAngle, startAngle, angle);
    debug("Drag changed: " + LogText::point(value.location) +
          ", rotation: " + LogText::degrees(rotation) +
          ", drag distance: " + LogText::number(length(value.translation)));

    moveTo(rotation, WheelAnimation::dragFollow());
    // Set at once instead of waiting for the 0.05 s motion, so a release before the next frame
    // works from the finger's rotation.
    m_context.currentRotation = rotation;
}

void SpinWheelEngine::dragEnded(const WheelDragValue &value, QSizeF wheelSize) {
    if (!m_config.allowsDragToSpin)
        return;

    // Cleared before any callback can run, and the next touch then records its own start.
    m_context.isDragging = false;
    const double distance = length(value.translation);
    const double elapsed = value.time - m_context.dragStartTime;
    if (WheelGestureMath::isTap(distance, elapsed))
        handleTap(value, wheelSize);
    else
        handleRelease(value, wheelSize);
}

void SpinWheelEngine::handleTap(const WheelDragValue &value, QSizeF wheelSize) {
    debug("Slice tapped: " + LogText::point(value.location) +
          ", final rotation: " + LogText::degrees(m_context.currentRotation));
    // Touch-down froze the motion but left the state spinning, which is how a tap that stops the
    // wheel is told from one that picks a slice.
    if (m_wheelState.isSpinning()) {
        stopSpin();
        return;
    }
    const double angle = WheelGestureMath::wheelAngleAt(
        WheelGestureMath::screenAngle(value.location, wheelSize), m_context.currentRotation);
    const auto index = WheelSliceBuilder::sliceIndexAt(m_slices, angle);
    if (!index)
        return;
    // Copied because onSliceTap may change the items and so replace m_slices while the slice is in
    // use.
    const WheelSlice slice = m_slices[*index];
    info("Slice tapped: " + slice.id);
    call(m_onSliceTap, slice.item);
}

void SpinWheelEngine::handleRelease(const WheelDragValue &value, QSizeF wheelSize) {
    const auto velocity =
        WheelGestureMath::angularVelocity(value.location, value.predictedEndLocation, wheelSize);
    // Without a measurable velocity the release counts as standing still.
    const double omega = velocity ? velocity->omega : 0;
    if (velocity) {
        debug("Position: " + LogText::point(velocity->position) + " Velocity: " +
              LogText::point(velocity->velocity) + " Radius: " + LogText::number(velocity->radius) +
              " Angular velocity: " + LogText::number(omega) +
              " (+ clockwise, - counterclockwise)");
    }
    debug("Drag ended: " + LogText::point(value.location) +
          ", final rotation: " + LogText::degrees(m_context.currentRotation) +
          ", angular velocity: " + LogText::number(omega));

    // A fling goes through the same permission and item checks as the button, and if it is too
    // short for a drawn target it coasts to a natural end.
    if (const auto fling = WheelGestureMath::flingSpin(omega))
        startSpin(fling->rotation, fling->duration);
    else
        stopSpin();
}

void SpinWheelEngine::moveTo(double rotation, const WheelAnimation &animation) {
    m_targetRotation = rotation;
    // Starts from the shown rotation, not the current one: during a drag the current one is
    // already at the finger, and starting there would make the wheel jump.
    m_animator.animate(m_shownRotation, rotation, animation);
}

void SpinWheelEngine::setWheelState(SpinWheelState state) {
    // Setting the same state again neither rebuilds the slices nor calls the observer.
    if (state == m_wheelState)
        return;
    m_wheelState = std::move(state);
    // A new state recolours the slices (highlighted and dimmed after a result).
    rebuildSlices();
    call(m_onStateChanged);
}

void SpinWheelEngine::rebuildSlices() {
    // Replaces the whole vector, so references and indices into the old slices must not be used
    // after a state change or a callback.
    m_slices = WheelSliceBuilder::buildSlices(m_items, m_config, m_wheelState);
    call(m_onSlicesChanged);
}

bool SpinWheelEngine::shouldSpin() const {
    if (!m_shouldSpin)
        return true;
    const ShouldSpin copy = m_shouldSpin;
    return copy();
}

ZerezozuCore::RandomSource &SpinWheelEngine::randomSource() const {
    return m_randomSource ? *m_randomSource : ZerezozuCore::currentRandomSource();
}

} // namespace SpinWheel
