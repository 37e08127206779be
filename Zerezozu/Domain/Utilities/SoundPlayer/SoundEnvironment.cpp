#include "Zerezozu/Domain/Utilities/SoundPlayer/SoundEnvironment.h"

#include "Platform/AppLifecycle/AppLifecycle.h"
#include "Platform/Audio/AudioSession.h"

#include <QFile>

SoundEnvironment SoundEnvironment::system() {
    return SoundEnvironment{bundledSoundFile, Platform::makeSystemAudioOutput,
                            &Platform::AudioSession::shared(), &Platform::AppLifecycle::shared()};
}

std::optional<QUrl> bundledSoundFile(const QString &name, const QString &extension) {
    const QString path = QStringLiteral("/Sounds/%1.%2").arg(name, extension);
    if (!QFile::exists(QLatin1Char(':') + path)) {
        return std::nullopt;
    }
    QUrl url;
    url.setScheme(QStringLiteral("qrc"));
    url.setPath(path);
    return url;
}
