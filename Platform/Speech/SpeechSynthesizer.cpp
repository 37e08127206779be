#include "Platform/Speech/SpeechSynthesizer.h"

#include "ZerezozuCore/Logger.h"

namespace Platform::Speech {

SpeechSynthesizer::SpeechSynthesizer(QObject *parent)
    : QObject(parent) {}

SpeechSynthesizer::SpeechSynthesizer(std::unique_ptr<SpeechEngine> engine, QObject *parent)
    : QObject(parent)
    , m_engine(std::move(engine))
    , m_engineMade(true) {
    listenToEngine();
}

SpeechSynthesizer::~SpeechSynthesizer() {
    m_queue.clear();
    if (m_current && m_engine) {
        m_current.reset();
        m_engine->stop();
    }
}

void SpeechSynthesizer::speak(const SpeechUtterance &utterance) {
    if (m_silenced) {
        return;
    }
    m_queue.push_back(utterance);
    if (!m_current) {
        startNext();
    }
}

void SpeechSynthesizer::stopSpeaking() {
    m_queue.clear();
    if (!m_current) {
        return;
    }
    m_current.reset();
    if (m_engine) {
        m_engine->stop();
    }
    emit speakingChanged();
}

SpeechEngine *SpeechSynthesizer::engine() {
    if (!m_engineMade) {
        m_engineMade = true;
        m_engine = makeSpeechEngine();
        listenToEngine();
    }
    return m_engine.get();
}

void SpeechSynthesizer::listenToEngine() {
    if (!m_engine) {
        return;
    }
    m_engine->setOnFinished([this] { handleFinished(); });
    m_engine->setOnFailed([this](const QString &reason) { handleFailed(reason); });
}

void SpeechSynthesizer::startNext() {
    SpeechEngine *const speechEngine = engine();
    if (!speechEngine || !speechEngine->isAvailable()) {
        silence(QStringLiteral("no speech engine"));
        return;
    }
    const bool wasSpeaking = m_current.has_value();
    if (m_queue.empty()) {
        m_current.reset();
        if (wasSpeaking) {
            emit speakingChanged();
        }
        return;
    }
    m_current = m_queue.front();
    m_queue.pop_front();
    if (!wasSpeaking) {
        emit speakingChanged();
    }
    // Last: the engine may report the end (or a failure) before say() returns.
    speechEngine->say(m_current->text, m_current->engineRate());
}

void SpeechSynthesizer::handleFinished() {
    if (!m_current) {
        return;
    }
    startNext();
}

void SpeechSynthesizer::handleFailed(const QString &reason) {
    silence(reason);
}

void SpeechSynthesizer::silence(const QString &reason) {
    m_queue.clear();
    const bool wasSpeaking = m_current.has_value();
    m_current.reset();
    if (!m_silenced) {
        m_silenced = true;
        ZerezozuCore::Logger::info("Speech is off: " + reason.toStdString());
    }
    if (wasSpeaking) {
        emit speakingChanged();
    }
}

} // namespace Platform::Speech
