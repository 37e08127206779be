#include "Zerezozu/Interface/UI/Ad/AdPromptHost.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/UI/Common/Look.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <utility>

AdPromptHost::AdPromptHost(QObject *parent)
    : QObject(parent)
    , m_consentInstallation(static_cast<Platform::Ads::ConsentPrompt &>(*this))
    , m_trackingInstallation(static_cast<Platform::Tracking::TrackingPrompt &>(*this))
    , m_appearanceInstallation(static_cast<KeyWindowAppearance &>(*this)) {}

AdPromptHost::~AdPromptHost() = default;

void AdPromptHost::setWindow(QQuickWindow *window) {
    if (m_window == window) {
        return;
    }
    m_window = window;
    emit windowChanged();
}

void AdPromptHost::askForConsent(std::function<void(bool consent)> answer) {
    show(m_consentWindow, std::move(answer));
}

void AdPromptHost::askForTracking(std::function<void(bool allow)> answer) {
    show(m_trackingWindow, std::move(answer));
}

std::optional<bool> AdPromptHost::isKeyWindowDark() const {
    if (!m_window) {
        return std::nullopt;
    }
    return Look::shared().dark();
}

void AdPromptHost::show(QQmlComponent *component, std::function<void(bool)> answer) {
    auto *request = new AdPromptRequest(std::move(answer), this);
    QObject *made = nullptr;
    if (component) {
        QQmlContext *context = component->creationContext();
        made = component->createWithInitialProperties(
            {{QStringLiteral("request"), QVariant::fromValue(request)},
             {QStringLiteral("transientParent"), QVariant::fromValue(m_window.data())}},
            context ? context : qmlContext(this));
    }
    auto *prompt = qobject_cast<QQuickWindow *>(made);
    if (!prompt) {
        Log::error("Cannot show the ad prompt: " +
                   (component ? component->errorString() : QStringLiteral("no window")));
        delete made;
        // Refused: an unanswered question would hold the set-up for ever.
        request->answer(false);
        request->deleteLater();
        return;
    }
    static_cast<QObject *>(prompt)->setParent(this);
    // Closing the window is no: the question cannot stay open without a window.
    connect(prompt, &QWindow::visibleChanged, request, [request](bool visible) {
        if (!visible) {
            request->answer(false);
        }
    });
    connect(request, &AdPromptRequest::finished, this, [this, prompt, request] {
        if (m_shown == prompt) {
            m_shown = nullptr;
            emit shownPromptChanged();
        }
        prompt->deleteLater();
        request->deleteLater();
    });
    m_shown = prompt;
    emit shownPromptChanged();
    prompt->show();
    prompt->requestActivate();
}

AdPromptRequest::AdPromptRequest(std::function<void(bool)> answer, QObject *parent)
    : QObject(parent)
    , m_answer(std::move(answer)) {}

void AdPromptRequest::answer(bool yes) {
    if (!m_answer) {
        return;
    }
    std::exchange(m_answer, {})(yes);
    emit finished();
}
