#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace Platform::Speech {

// What turns text into sound: one utterance at a time. The synthesiser keeps the queue and
// hands over the next text only after the engine reported the previous one finished. Main
// thread only.
class SpeechEngine {
public:
    using Finished = std::function<void()>;
    // The engine cannot speak (now or any more); the text says why, for the log.
    using Failed = std::function<void(const QString &reason)>;

    SpeechEngine() = default;
    SpeechEngine(const SpeechEngine &) = delete;
    SpeechEngine &operator=(const SpeechEngine &) = delete;
    virtual ~SpeechEngine();

    // false: there is nothing to speak with; say() would do nothing.
    virtual bool isAvailable() const = 0;
    // Starts speaking `text` at `rate` (Qt's scale, −1…1, 0 normal). Reports the end through
    // the finished callback, or a failure through the failed one (either may come before say()
    // returns).
    virtual void say(const QString &text, double rate) = 0;
    // Cuts the current utterance short; no finished report follows.
    virtual void stop() = 0;

    void setOnFinished(Finished callback) { m_onFinished = std::move(callback); }
    void setOnFailed(Failed callback) { m_onFailed = std::move(callback); }

protected:
    void reportFinished() const;
    void reportFailed(const QString &reason) const;

private:
    Finished m_onFinished;
    Failed m_onFailed;
};

using SpeechEngineFactory = std::function<std::unique_ptr<SpeechEngine>()>;

// A new engine from the process-wide factory: the one installed in its ServiceSlot (the app
// container's, a RecordingSpeech's in tests), else the live one.
std::unique_ptr<SpeechEngine> makeSpeechEngine();

// The live factory: Qt TextToSpeech's default engine (TextToSpeechEngine).
std::shared_ptr<SpeechEngineFactory> liveSpeechEngineFactory();

} // namespace Platform::Speech
