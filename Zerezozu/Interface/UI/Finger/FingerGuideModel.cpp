/*
 * Steps through a short guide and times the flags that animate its elements. Each change of state
 * takes a snapshot of what is shown, applies the change and passes the snapshot to follow(), which
 * compares it with the new state. Elements that came into view get their flag after a delay; those
 * that left lose it at once.
 */
#include "Zerezozu/Interface/UI/Finger/FingerGuideModel.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "ZerezozuCore/Scheduler.h"

#include <QPointer>
#include <chrono>

FingerGuideModel::FingerGuideModel(QObject *parent)
    : QObject(parent) {}

QStringList FingerGuideModel::titles() const {
    return {
        //% "Everyone puts a finger on the screen and holds it there."
        qtTrId("touch_guide_welcome"),
        //% "Keep your fingers still while the countdown runs."
        qtTrId("touch_guide_step_1"),
        //% "The roll picks the winners; lift your finger to leave."
        qtTrId("touch_guide_step_2"),
    };
}

QString FingerGuideModel::caption() const {
    const QStringList all = titles();
    // The modulo keeps the index inside the list: with three titles, step 3 would read the first.
    return all.at(m_step % all.size());
}

QString FingerGuideModel::buttonTitle() const {
    //% "OK"
    return isLastStep() ? qtTrId("common_ok")
                        //% "Next"
                        : qtTrId("common_next");
}

QString FingerGuideModel::deviceImage() {
    return Platform::PlatformInfo::deviceIdiom() == Platform::DeviceIdiom::pad
               ? QStringLiteral("touch_guide_pad")
               : QStringLiteral("touch_guide_phone");
}

FingerGuideModel::Shown FingerGuideModel::shown() const {
    // Nothing counts as shown before the view appears, so appeared() sees the first elements as
    // newly arrived.
    if (!m_appeared) {
        return {};
    }
    return {showsStepZeroDots(), showsLeftHandImage(), showsRightHandImage()};
}

void FingerGuideModel::appeared() {
    if (m_appeared) {
        return;
    }
    // Taken before the flag changes; afterwards follow() would find no difference.
    const Shown before = shown();
    m_appeared = true;
    setLater(&FingerGuideModel::m_viewDidAppear);
    follow(before);
}

void FingerGuideModel::advance() {
    if (isLastStep()) {
        // The step stays where it is; closing is left to whoever receives the signal.
        emit dismissRequested();
        return;
    }
    const Shown before = shown();
    ++m_step;
    emit changed();
    follow(before);
}

// If the dots leave as the left hand arrives, m_dotSelected is cleared immediately and
// m_showLeftHand is set after the delay. An element shown both before and after is left alone.
void FingerGuideModel::follow(const Shown &before) {
    const Shown now = shown();
    const auto track = [this](bool was, bool is, bool FingerGuideModel::*flag) {
        if (is && !was) {
            setLater(flag);
        } else if (was && !is) {
            set(flag, false);
        }
    };
    track(before.stepZeroDots, now.stepZeroDots, &FingerGuideModel::m_dotSelected);
    track(before.leftHand, now.leftHand, &FingerGuideModel::m_showLeftHand);
    track(before.rightHand, now.rightHand, &FingerGuideModel::m_showRightHand);
}

void FingerGuideModel::setLater(bool FingerGuideModel::*flag) {
    // Never cancelled: a flag that comes after its element has left is stored all the same.
    ZerezozuCore::mainScheduler().schedule(std::chrono::milliseconds(delayMilliseconds),
                                           [self = QPointer(this), flag] {
                                               // The model may be gone when the delay ends; the
                                               // QPointer is then null.
                                               if (self) {
                                                   self->set(flag, true);
                                               }
                                           });
}

void FingerGuideModel::set(bool FingerGuideModel::*flag, bool value) {
    // Besides sparing a signal, this stops the recursion through follow() when a flag already has
    // its value.
    if (this->*flag == value) {
        return;
    }
    const Shown before = shown();
    this->*flag = value;
    emit changed();
    follow(before);
}
