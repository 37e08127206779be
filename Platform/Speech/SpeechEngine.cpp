#include "Platform/Speech/SpeechEngine.h"

#include "Platform/Speech/TextToSpeechEngine.h"
#include "ZerezozuCore/ServiceSlot.h"

namespace Platform::Speech {

SpeechEngine::~SpeechEngine() = default;

void SpeechEngine::reportFinished() const {
    if (m_onFinished) {
        m_onFinished();
    }
}

void SpeechEngine::reportFailed(const QString &reason) const {
    if (m_onFailed) {
        m_onFailed(reason);
    }
}

std::shared_ptr<SpeechEngineFactory> liveSpeechEngineFactory() {
    static const auto factory = std::make_shared<SpeechEngineFactory>(
        []() -> std::unique_ptr<SpeechEngine> { return std::make_unique<TextToSpeechEngine>(); });
    return factory;
}

std::unique_ptr<SpeechEngine> makeSpeechEngine() {
    return (
        *ZerezozuCore::ServiceSlot<SpeechEngineFactory>::installedOr(&liveSpeechEngineFactory))();
}

} // namespace Platform::Speech
