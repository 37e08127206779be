#include "Platform/Speech/SpeechEngine.h"

#include "Platform/Speech/TextToSpeechEngine.h"

namespace Platform::Speech {

namespace {

SpeechEngineFactory &installedFactory() {
    static SpeechEngineFactory factory;
    return factory;
}

} // namespace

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

std::unique_ptr<SpeechEngine> makeSpeechEngine() {
    if (const SpeechEngineFactory &factory = installedFactory()) {
        return factory();
    }
    return std::make_unique<TextToSpeechEngine>();
}

SpeechEngineFactory setSpeechEngineFactory(SpeechEngineFactory factory) {
    return std::exchange(installedFactory(), std::move(factory));
}

} // namespace Platform::Speech
