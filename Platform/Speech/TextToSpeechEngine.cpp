#include "Platform/Speech/TextToSpeechEngine.h"

#include "ZerezozuCore/Logger.h"

#include <QTextToSpeech>

namespace Platform::Speech {

TextToSpeechEngine::TextToSpeechEngine(const QString &engineName) {
    // Without any engine plugin Qt would still make an object that only reports errors; not
    // making one keeps that case quiet.
    if (QTextToSpeech::availableEngines().isEmpty()) {
        ZerezozuCore::Logger::info("No speech engine installed; results are not spoken");
        return;
    }
    m_speech = engineName.isEmpty() ? std::make_unique<QTextToSpeech>()
                                    : std::make_unique<QTextToSpeech>(engineName);
    QObject::connect(m_speech.get(), &QTextToSpeech::stateChanged, m_speech.get(),
                     [this] { handleStateChange(); });
    if (m_speech->state() == QTextToSpeech::Error) {
        ZerezozuCore::Logger::info("Speech engine did not start: " +
                                   m_speech->errorString().toStdString());
    }
}

TextToSpeechEngine::~TextToSpeechEngine() {
    if (m_speech) {
        // Nothing is reported from here on: the owner is going away.
        QObject::disconnect(m_speech.get(), nullptr, nullptr, nullptr);
        m_speaking = false;
        m_speech->stop();
    }
}

bool TextToSpeechEngine::isAvailable() const {
    return m_speech && m_speech->state() != QTextToSpeech::Error;
}

void TextToSpeechEngine::say(const QString &text, double rate) {
    if (!isAvailable()) {
        reportFailed(QStringLiteral("no speech engine"));
        return;
    }
    m_speech->setRate(rate);
    m_speaking = true;
    m_speech->say(text);
    // An engine may fail inside say() without a state change.
    if (m_speaking && m_speech->state() == QTextToSpeech::Error) {
        handleStateChange();
    }
}

void TextToSpeechEngine::stop() {
    if (!m_speech) {
        return;
    }
    m_speaking = false;
    m_speech->stop();
}

void TextToSpeechEngine::handleStateChange() {
    if (!m_speaking) {
        return;
    }
    switch (m_speech->state()) {
    case QTextToSpeech::Ready:
        m_speaking = false;
        reportFinished();
        break;
    case QTextToSpeech::Error:
        m_speaking = false;
        reportFailed(m_speech->errorString());
        break;
    case QTextToSpeech::Speaking:
    case QTextToSpeech::Paused:
        break;
    }
}

} // namespace Platform::Speech
