#pragma once

#include "Zerezozu/Domain/Models/ToolType.h"
#include "Zerezozu/Domain/Utilities/AsyncStream.h"
#include "Zerezozu/Interface/App/AppPhase.h"

#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppLaunchController;

// Where the app is in its launch and which full-screen tool it was asked to show. The phase
// changes only through transition(), by a fixed table; an event the table does not allow is
// logged and ignored. One per process, made by the app container. Main thread.
//
// QML: `phase` ("splash", "onboarding", "ad", "main") picks the window's screen; the ad phase
// shows the main screens. `pendingTool` is the tool to present (-1: none; otherwise a ToolType
// raw value), which the main screens set back to -1 once they have presented it.
// `rootViewID` is the identity of the window's content: a new one rebuilds it.
class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The app container makes the one app state.")
    Q_PROPERTY(QString phase READ phaseName NOTIFY appPhaseChanged)
    Q_PROPERTY(bool showsMainScreens READ showsMainScreens NOTIFY appPhaseChanged)
    Q_PROPERTY(QString rootViewID READ rootViewIDText NOTIFY rootViewIDChanged)
    Q_PROPERTY(
        int pendingTool READ pendingToolValue WRITE setPendingToolValue NOTIFY pendingToolChanged)

public:
    explicit AppState(AppLaunchController &appLaunchController, QObject *parent = nullptr);
    ~AppState() override;

    AppLaunchController &appLaunchController() const { return m_appLaunchController; }

    AppPhase appPhase() const { return m_appPhase; }
    QString phaseName() const;
    bool showsMainScreens() const;

    const QUuid &rootViewID() const { return m_rootViewID; }
    QString rootViewIDText() const { return m_rootViewID.toString(QUuid::WithoutBraces); }
    // Rebuilds the window's content under a new identity.
    Q_INVOKABLE void renewRootViewID();
    void setRootViewID(const QUuid &id);

    std::optional<ToolType> pendingTool() const { return m_pendingTool; }
    void setPendingTool(std::optional<ToolType> tool);
    int pendingToolValue() const { return m_pendingTool ? rawValue(*m_pendingTool) : -1; }
    void setPendingToolValue(int value);

    // Applies one event by the transition table.
    void transition(AppEvent event);
    // The onboarding reports that it is done.
    Q_INVOKABLE void completeOnboarding() { transition(AppEvent::onboardingCompleted); }

    // Runs the launch sequence when the phase is splash: applies each launch event of the
    // controller in turn. `completion` runs when the sequence has ended or, on a first start,
    // once the main phase is reached; at once outside splash.
    void start(std::function<void()> completion = {});

    // Runs `continuation` once the phase is main: at once when it is.
    void waitUntilMain(std::function<void()> continuation);

    // Asks the main screens for a tool; the wheel is the main screen itself, so it clears the
    // request.
    void openTool(ToolType tool);

signals:
    void appPhaseChanged();
    void rootViewIDChanged();
    void pendingToolChanged();
    // After any of the above.
    void changed();

private:
    void readLaunchEvents(const std::shared_ptr<AsyncStream<AppEvent>> &stream,
                          std::function<void()> completion);

    AppLaunchController &m_appLaunchController;
    AppPhase m_appPhase = AppPhase::splash;
    QUuid m_rootViewID = QUuid::createUuid();
    std::optional<ToolType> m_pendingTool;
    std::vector<std::function<void()>> m_mainWaiters;
};
