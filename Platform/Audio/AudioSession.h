#pragma once

#include "Platform/Audio/AudioRoute.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <mutex>
#include <optional>

class QMediaDevices;

namespace Platform {

// The process's audio session: how its sounds share the audio hardware with other programs, and
// the source of the route-change and interruption notifications. Notifications carry a user
// information map (keys below, values unsigned integers) so that each observer checks what it
// needs, as it would for any notification. Lives on the main thread; its settings may be made
// and read from any thread.
class AudioSession : public QObject {
    Q_OBJECT

public:
    enum class Category { soloAmbient, ambient };
    enum class Mode { defaultMode };
    // Category options, combined as bits.
    static constexpr unsigned mixWithOthers = 1;

    // Route change: why the route changed, a RouteChangeReason.
    static const QString routeChangeReasonKey;
    // Interruption: an InterruptionType, and for an ended interruption its option bits.
    static const QString interruptionTypeKey;
    static const QString interruptionOptionKey;

    enum class InterruptionType : unsigned { ended = 0, began = 1 };
    // Option bit of an ended interruption: the app may start its audio again.
    static constexpr unsigned shouldResume = 1;

    // The session of the process. Made on first use (on the main thread); it watches the audio
    // outputs and posts a route change whenever one comes, goes or becomes the default.
    static AudioSession &shared();

    // A session that watches nothing: the base of fakes.
    AudioSession();
    ~AudioSession() override;

    // Throws AudioError when the setting is refused. On this desktop nothing refuses it: every
    // program's audio mixes, so the setting is kept for the observers that read it.
    virtual void setCategory(Category category, Mode mode, unsigned options);
    // Throws AudioError when activation is refused.
    virtual void setActive(bool active);

    Category category() const;
    Mode mode() const;
    unsigned categoryOptions() const;
    bool isActive() const;

    // Posts a notification to every observer, on the calling thread.
    void postRouteChange(const QVariantMap &userInfo);
    void postInterruption(const QVariantMap &userInfo);

    // The value under `key` when it is there as an unsigned integer; nothing for a missing key or
    // a value of any other type.
    static std::optional<quint64> unsignedValue(const QVariantMap &userInfo, const QString &key);

signals:
    void routeChanged(const QVariantMap &userInfo);
    void interruption(const QVariantMap &userInfo);

private:
    void startWatchingOutputs();
    void handleOutputsChanged();

    mutable std::mutex m_mutex; // guards the settings
    Category m_category = Category::soloAmbient;
    Mode m_mode = Mode::defaultMode;
    unsigned m_options = 0;
    bool m_active = false;
    std::unique_ptr<QMediaDevices> m_devices;
    AudioRoute m_route;
};

} // namespace Platform
