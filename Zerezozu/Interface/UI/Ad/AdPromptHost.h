#pragma once

#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Tracking/TrackingManager.h"
#include "Zerezozu/Domain/Services/Ad/PangleService.h"
#include "ZerezozuCore/ServiceSlot.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// One question on show: its window answers through it, once.
class AdPromptRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ad prompts are asked from C++.")

public:
    explicit AdPromptRequest(std::function<void(bool)> answer, QObject *parent = nullptr);

    // The user's choice: true to consent or allow. Later answers are dropped.
    Q_INVOKABLE void answer(bool yes);
    bool isAnswered() const { return !m_answer; }

signals:
    void finished();

private:
    std::function<void(bool)> m_answer;
};

// The windows the ad set-up asks the user in: the consent form and the tracking question, each
// a small window of its own over the app's window, so that the app's own screens stay as they
// are. While it exists it is where the ad layer asks (and what it reads of the app's window).
// Main thread.
class AdPromptHost : public QObject,
                     public Platform::Ads::ConsentPrompt,
                     public Platform::Tracking::TrackingPrompt,
                     public KeyWindowAppearance {
    Q_OBJECT
    QML_ELEMENT
    // The app's window: the prompts are shown over it.
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    // Each makes a window with a required property `request` (an AdPromptRequest).
    Q_PROPERTY(QQmlComponent *consentWindow MEMBER m_consentWindow)
    Q_PROPERTY(QQmlComponent *trackingWindow MEMBER m_trackingWindow)
    // The prompt on show; null while none is.
    Q_PROPERTY(QQuickWindow *shownPrompt READ shownPrompt NOTIFY shownPromptChanged)

public:
    explicit AdPromptHost(QObject *parent = nullptr);
    ~AdPromptHost() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QQuickWindow *shownPrompt() const { return m_shown; }

    void askForConsent(std::function<void(bool consent)> answer) override;
    void askForTracking(std::function<void(bool allow)> answer) override;
    std::optional<bool> isKeyWindowDark() const override;

signals:
    void windowChanged();
    void shownPromptChanged();

private:
    // Shows a window of `component`; `answer` runs once with its answer (closing it refuses).
    // Without a window to show, `answer` is refused at once.
    void show(QQmlComponent *component, std::function<void(bool)> answer);

    QPointer<QQuickWindow> m_window;
    QPointer<QQmlComponent> m_consentWindow;
    QPointer<QQmlComponent> m_trackingWindow;
    QPointer<QQuickWindow> m_shown;
    ZerezozuCore::ServiceSlot<Platform::Ads::ConsentPrompt>::Installation m_consentInstallation;
    ZerezozuCore::ServiceSlot<Platform::Tracking::TrackingPrompt>::Installation
        m_trackingInstallation;
    ZerezozuCore::ServiceSlot<KeyWindowAppearance>::Installation m_appearanceInstallation;
};
