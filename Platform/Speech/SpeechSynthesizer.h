#pragma once

#include "Platform/Speech/SpeechEngine.h"
#include "Platform/Speech/SpeechUtterance.h"

#include <QObject>
#include <deque>
#include <memory>
#include <optional>

namespace Platform::Speech {

// Speaks utterances one after the other: an utterance handed over while another is being
// spoken waits in this synthesiser's queue until the first has finished. A screen that speaks
// owns one synthesiser.
//
// Never fails its caller: without an engine, or once the engine reported a failure (no audio
// device), the synthesiser drops what it holds, logs once and stays silent for good.
//
// The engine is made on the first speak(), from the process-wide factory unless one was given,
// so a screen that never speaks costs nothing. Destroying the synthesiser stops the speech and
// drops the queue. Main thread only.
class SpeechSynthesizer final : public QObject {
    Q_OBJECT

public:
    explicit SpeechSynthesizer(QObject *parent = nullptr);
    explicit SpeechSynthesizer(std::unique_ptr<SpeechEngine> engine, QObject *parent = nullptr);
    ~SpeechSynthesizer() override;

    // Speaks now, or queues behind what is being spoken.
    void speak(const SpeechUtterance &utterance);
    // Stops the current utterance and drops the queue.
    void stopSpeaking();

    // An utterance is being spoken (the queue may hold more).
    bool isSpeaking() const { return m_current.has_value(); }
    // Utterances waiting behind the current one.
    std::size_t queuedCount() const { return m_queue.size(); }
    // true once the synthesiser found it cannot speak.
    bool isSilenced() const { return m_silenced; }

signals:
    void speakingChanged();

private:
    SpeechEngine *engine();
    void listenToEngine();
    void startNext();
    void handleFinished();
    void handleFailed(const QString &reason);
    void silence(const QString &reason);

    std::unique_ptr<SpeechEngine> m_engine;
    bool m_engineMade = false;
    bool m_silenced = false;
    std::optional<SpeechUtterance> m_current;
    std::deque<SpeechUtterance> m_queue;
};

} // namespace Platform::Speech
