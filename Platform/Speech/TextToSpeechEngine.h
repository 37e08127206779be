#pragma once

#include "Platform/Speech/SpeechEngine.h"

#include <QString>
#include <memory>

QT_BEGIN_NAMESPACE
class QTextToSpeech;
QT_END_NAMESPACE

namespace Platform::Speech {

// Speech through Qt TextToSpeech, with the engine's default voice. Unavailable when no engine
// plugin is installed or the engine could not start; an engine that goes into its error state
// while speaking (no audio device) reports a failure. Main thread only.
class TextToSpeechEngine final : public SpeechEngine {
public:
    // An empty name picks Qt's default engine.
    explicit TextToSpeechEngine(const QString &engineName = {});
    ~TextToSpeechEngine() override;

    bool isAvailable() const override;
    void say(const QString &text, double rate) override;
    void stop() override;

private:
    void handleStateChange();

    std::unique_ptr<QTextToSpeech> m_speech;
    bool m_speaking = false;
};

} // namespace Platform::Speech
