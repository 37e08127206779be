#pragma once

#include "Platform/Speech/SpeechEngine.h"
#include "ZerezozuCore/Scheduler.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QString>
#include <chrono>
#include <memory>
#include <vector>

namespace Platform::Speech {

// A stand-in for the speech engines, for tests. For its lifetime it is the process-wide engine
// factory (the previous one comes back when it goes), so every synthesiser made meanwhile
// speaks through an engine that records each utterance it is handed, with the scheduler's time,
// and "speaks" it for `utteranceDuration` of the main scheduler's (virtual) time before it
// reports it finished. Main thread only; the main scheduler must outlive what it made.
class RecordingSpeech {
public:
    struct Spoken {
        QString text;
        // On Qt's scale, −1…1.
        double engineRate;
        ZerezozuCore::Scheduler::TimePoint startedAt;
    };

    RecordingSpeech();
    RecordingSpeech(const RecordingSpeech &) = delete;
    RecordingSpeech &operator=(const RecordingSpeech &) = delete;
    ~RecordingSpeech();

    // How long each utterance takes; 1 s unless set.
    void setUtteranceDuration(ZerezozuCore::Scheduler::Duration duration);
    // Engines made from now on report no engine (as on a machine without one).
    void setAvailable(bool available);
    // The next utterance handed over fails at once (as an engine without an audio device does).
    void failNextUtterance();

    // Every utterance any of its engines started, in order.
    const std::vector<Spoken> &spoken() const;
    // Engines made so far.
    int enginesMade() const;
    // Engines that are speaking now.
    int speakingCount() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    ZerezozuCore::ServiceSlot<SpeechEngineFactory>::Installation m_installation;
};

} // namespace Platform::Speech
