/*
 * Drives the app's phase from the launch events and tells views about each change. start() passes
 * a fresh stream to the launch controller and readLaunchEvents() feeds what arrives to
 * transition(), one event at a time. When onboarding is required, the completion is parked in
 * m_mainWaiters until transition() reaches main. Members are updated before the signals go out,
 * the specific one ahead of changed(), so a slot reads the new value.
 */
#include "Zerezozu/Interface/App/AppState.h"

#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Interface/App/AppLaunchController.h"

#include <QPointer>
#include <string>
#include <utility>

namespace {

constexpr std::string_view appStateLog = "Zerezozu/AppState";

} // namespace

AppState::AppState(AppLaunchController &appLaunchController, QObject *parent)
    : QObject(parent)
    , m_appLaunchController(appLaunchController) {}

AppState::~AppState() = default;

QString AppState::phaseName() const {
    const std::string_view name = caseName(m_appPhase);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

bool AppState::showsMainScreens() const {
    return m_appPhase == AppPhase::ad || m_appPhase == AppPhase::main;
}

void AppState::renewRootViewID() {
    setRootViewID(QUuid::createUuid());
}

void AppState::setRootViewID(const QUuid &id) {
    // An equal identity sends no signal, so the window's content is not rebuilt.
    if (id == m_rootViewID) {
        return;
    }
    m_rootViewID = id;
    emit rootViewIDChanged();
    emit changed();
}

void AppState::setPendingTool(std::optional<ToolType> tool) {
    // Set again when equal too: a request for the tool already shown is a new request.
    const bool differs = tool != m_pendingTool;
    m_pendingTool = tool;
    // Only none after none is silent. The same tool set twice signals twice, and clearing a
    // pending tool signals once.
    if (differs || tool) {
        emit pendingToolChanged();
        emit changed();
    }
}

void AppState::setPendingToolValue(int value) {
    // Relies on the conversion giving none for -1, the number pendingToolValue() reports when
    // nothing is pending.
    setPendingTool(toolTypeFromRawValue(value));
}

void AppState::transition(AppEvent event) {
    const AppPhase oldPhase = m_appPhase;
    const std::optional<AppPhase> newPhase = nextPhase(oldPhase, event);
    if (!newPhase) {
        Log::error("Invalid transition: " + std::string(caseName(oldPhase)) + " + " +
                       std::string(caseName(event)),
                   nullptr, appStateLog);
        return;
    }
    m_appPhase = *newPhase;
    Log::info("App phase: " + std::string(caseName(oldPhase)) + " -> " +
                  std::string(caseName(m_appPhase)),
              appStateLog);
    emit appPhaseChanged();
    emit changed();
    // Tested after the signals, so it sees the phase that directly connected slots left behind; if
    // one of them has already moved on from main, the waiters stay for the next arrival.
    if (m_appPhase == AppPhase::main && !m_mainWaiters.empty()) {
        // Taken first: a waiter may wait again, or change the phase.
        std::vector<std::function<void()>> waiters;
        waiters.swap(m_mainWaiters);
        for (std::function<void()> &waiter : waiters) {
            // waitUntilMain() stores an empty function as it is, and calling one would throw.
            if (waiter) {
                waiter();
            }
        }
    }
}

void AppState::start(std::function<void()> completion) {
    if (m_appPhase != AppPhase::splash) {
        if (completion) {
            completion();
        }
        return;
    }
    auto stream = AsyncStream<AppEvent>::make();
    m_appLaunchController.launch(stream);
    readLaunchEvents(stream, std::move(completion));
}

// Reads one event and then calls itself again. After adCompleted the phase is main, and the next
// read finds the stream ended and runs the completion. After requireOnboarding the completion
// waits for main instead.
void AppState::readLaunchEvents(const std::shared_ptr<AsyncStream<AppEvent>> &stream,
                                std::function<void()> completion) {
    const QPointer<AppState> self = this;
    stream->next(
        [self, stream, completion = std::move(completion)](std::optional<AppEvent> event) mutable {
            // If the state is destroyed before an event comes, reading stops and the completion is
            // dropped without being run.
            if (!self) {
                return;
            }
            if (!event) {
                if (completion) {
                    completion();
                }
                return;
            }
            self->transition(*event);
            if (*event == AppEvent::requireOnboarding) {
                // What the launch yields after this is not read: the onboarding decides now.
                self->waitUntilMain(std::move(completion));
                return;
            }
            self->readLaunchEvents(stream, std::move(completion));
        });
}

void AppState::waitUntilMain(std::function<void()> continuation) {
    if (m_appPhase == AppPhase::main) {
        if (continuation) {
            continuation();
        }
        return;
    }
    m_mainWaiters.push_back(std::move(continuation));
}

void AppState::openTool(ToolType tool) {
    // Asking for the wheel with nothing pending sends no signal, while asking again for another
    // tool does.
    setPendingTool(tool == ToolType::wheel ? std::nullopt : std::optional<ToolType>(tool));
}
