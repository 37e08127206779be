#include "Platform/Audio/SinkAudioOutput.h"

#include "Platform/Audio/AudioError.h"
#include "Platform/Audio/AudioMixer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <cstring>
#include <vector>

namespace Platform {

namespace {

// The stream's buffer: short, so that a tick sounds soon after it is asked for, but not shorter
// than this. The sink writes in 20 ms periods and only while a whole period fits; below about
// 60 ms the server's pre-buffer is never reached, and the stream stalls before it starts.
constexpr int bufferMilliseconds = 100;

// The sink's pull source: every read is a fresh slice of the mix, silence when nothing plays, so
// the stream never runs dry and never goes idle.
class MixerDevice final : public QIODevice {
public:
    explicit MixerDevice(AudioMixer &mixer)
        : m_mixer(mixer) {}

    bool isSequential() const override { return true; }

    // The sink pulls only after hearing that data is there; with a mix there always is.
    void announceData() { emit readyRead(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        const auto frameBytes =
            static_cast<qint64>(sizeof(std::int16_t)) * m_mixer.format().channelCount;
        const qint64 frames = maxSize / frameBytes;
        m_buffer.resize(static_cast<std::size_t>(frames * m_mixer.format().channelCount));
        m_mixer.render(m_buffer);
        const qint64 bytes = frames * frameBytes;
        std::memcpy(data, m_buffer.data(), static_cast<std::size_t>(bytes));
        return bytes;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    AudioMixer &m_mixer;
    std::vector<std::int16_t> m_buffer;
};

QString errorText(QAudio::Error error) {
    switch (error) {
    case QAudio::OpenError:
        return QStringLiteral("the audio device could not be opened");
    case QAudio::IOError:
        return QStringLiteral("the audio device stopped accepting data");
    case QAudio::UnderrunError:
        return QStringLiteral("the audio stream ran dry");
    case QAudio::FatalError:
        return QStringLiteral("the audio device is no longer usable");
    case QAudio::NoError:
        break;
    }
    return QStringLiteral("no error");
}

} // namespace

SinkAudioOutput::SinkAudioOutput(QAudioDevice device)
    : m_device(std::move(device)) {}

SinkAudioOutput::~SinkAudioOutput() {
    stop();
}

void SinkAudioOutput::start(AudioMixer &mixer) {
    if (m_sink) {
        return;
    }
    QAudioFormat format;
    format.setSampleRate(mixer.format().sampleRate);
    format.setChannelCount(mixer.format().channelCount);
    format.setSampleFormat(QAudioFormat::Int16);
    if (m_device.isNull() || !m_device.isFormatSupported(format)) {
        throw AudioError("The audio output \"" + m_device.description().toStdString() +
                         "\" does not play 16-bit " + std::to_string(format.sampleRate()) +
                         " Hz audio with " + std::to_string(format.channelCount()) + " channels");
    }

    auto source = std::make_unique<MixerDevice>(mixer);
    // Unbuffered: a read-ahead would mix sounds long before they are due, and add latency.
    source->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    auto sink = std::make_unique<QAudioSink>(m_device, format);
    sink->setBufferSize(format.bytesForDuration(bufferMilliseconds * 1000));
    sink->start(source.get());
    if (sink->error() != QAudio::NoError || sink->state() == QAudio::StoppedState) {
        const QString reason = errorText(sink->error());
        sink->stop();
        throw AudioError("Cannot start the audio output \"" + m_device.description().toStdString() +
                         "\": " + reason.toStdString());
    }
    source->announceData();
    m_source = std::move(source);
    m_sink = std::move(sink);
    m_stopping = false;
    QObject::connect(m_sink.get(), &QAudioSink::stateChanged, m_sink.get(),
                     [this] { handleStateChange(); });
}

void SinkAudioOutput::stop() {
    if (!m_sink) {
        return;
    }
    m_stopping = true;
    m_sink->stop();
    m_sink.reset();
    m_source.reset();
}

bool SinkAudioOutput::isRunning() const {
    return m_sink != nullptr;
}

void SinkAudioOutput::handleStateChange() {
    if (m_stopping || !m_sink || m_sink->state() != QAudio::StoppedState ||
        m_sink->error() == QAudio::NoError) {
        return;
    }
    const QString reason = errorText(m_sink->error());
    // The sink is inside its own signal: let it finish before it goes.
    m_sink.release()->deleteLater();
    m_source.release()->deleteLater();
    reportFailure(reason.toStdString());
}

} // namespace Platform
