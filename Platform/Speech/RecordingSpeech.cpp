#include "Platform/Speech/RecordingSpeech.h"

#include "ZerezozuCore/Delay.h"

namespace Platform::Speech {

struct RecordingSpeech::State {
    ZerezozuCore::Scheduler::Duration utteranceDuration = std::chrono::seconds(1);
    bool available = true;
    bool failNext = false;
    std::vector<Spoken> spoken;
    int enginesMade = 0;
    int speaking = 0;
};

namespace {

class RecordingSpeechEngine final : public SpeechEngine {
public:
    RecordingSpeechEngine(std::shared_ptr<RecordingSpeech::State> state, bool available)
        : m_state(std::move(state))
        , m_available(available) {}

    ~RecordingSpeechEngine() override { stop(); }

    bool isAvailable() const override { return m_available; }

    void say(const QString &text, double rate) override {
        if (!m_available) {
            reportFailed(QStringLiteral("no speech engine"));
            return;
        }
        ZerezozuCore::Scheduler &scheduler = ZerezozuCore::mainScheduler();
        m_state->spoken.push_back({text, rate, scheduler.now()});
        if (std::exchange(m_state->failNext, false)) {
            m_available = false;
            reportFailed(QStringLiteral("no audio device"));
            return;
        }
        ++m_state->speaking;
        m_speaking = true;
        m_end.start(m_state->utteranceDuration, [this] {
            finishSpeaking();
            reportFinished();
        });
    }

    void stop() override {
        m_end.cancel();
        finishSpeaking();
    }

private:
    void finishSpeaking() {
        if (std::exchange(m_speaking, false)) {
            --m_state->speaking;
        }
    }

    std::shared_ptr<RecordingSpeech::State> m_state;
    bool m_available;
    bool m_speaking = false;
    ZerezozuCore::Delay m_end;
};

} // namespace

RecordingSpeech::RecordingSpeech()
    : m_state(std::make_shared<State>())
    , m_installation(std::make_shared<SpeechEngineFactory>(
          [state = m_state]() -> std::unique_ptr<SpeechEngine> {
              ++state->enginesMade;
              return std::make_unique<RecordingSpeechEngine>(state, state->available);
          })) {}

RecordingSpeech::~RecordingSpeech() = default;

void RecordingSpeech::setUtteranceDuration(ZerezozuCore::Scheduler::Duration duration) {
    m_state->utteranceDuration = duration;
}

void RecordingSpeech::setAvailable(bool available) {
    m_state->available = available;
}

void RecordingSpeech::failNextUtterance() {
    m_state->failNext = true;
}

const std::vector<RecordingSpeech::Spoken> &RecordingSpeech::spoken() const {
    return m_state->spoken;
}

int RecordingSpeech::enginesMade() const {
    return m_state->enginesMade;
}

int RecordingSpeech::speakingCount() const {
    return m_state->speaking;
}

} // namespace Platform::Speech
