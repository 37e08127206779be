#pragma once

#include "Platform/Storefront/RecordingStorefront.h"
#include "Platform/UserActivities/RecordingUserActivityCenter.h"
#include "Platform/Watch/RecordingWatchSession.h"
#include "Platform/Widgets/RecordingWidgetCenter.h"
#include "Zerezozu/Domain/Services/Ad/AdManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Domain/Utilities/AsyncStream.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/App/AppDelegate.h"
#include "Zerezozu/Interface/App/AppLaunchController.h"
#include "Zerezozu/Interface/App/ZerezozuApp.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"
#include "tests/Zerezozu/Interface/App/ContainerTestSupport.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace ShellTestSupport {

using GrowthTestSupport::RecordedLog;
using GrowthTestSupport::VirtualTime;

// An ad provider whose set-up ends when the test says, or after a delay, or never.
class ScriptedAdService final : public AdService {
public:
    struct Script {
        // None: the set-up never ends.
        std::optional<std::chrono::milliseconds> duration = std::chrono::milliseconds(0);
        bool fails = false;
    };

    explicit ScriptedAdService(Script script)
        : m_script(script) {}

    void setup(Completion completion) override {
        if (!m_script.duration) {
            m_pending = std::move(completion);
            return;
        }
        ZerezozuCore::mainScheduler().schedule(
            *m_script.duration, [completion = std::move(completion), fails = m_script.fails] {
                completion(fails ? std::make_exception_ptr(std::runtime_error("no network"))
                                 : nullptr);
            });
    }

private:
    Script m_script;
    Completion m_pending;
};

inline ZerezozuCore::Zerezozu decision(const std::string &id) {
    return ZerezozuCore::Zerezozu(
        {.id = id,
         .name = "Decision " + id,
         .options = {ZerezozuCore::Option({.name = "Yes"}), ZerezozuCore::Option({.name = "No"})}});
}

// The app shell over fakes: a storefront the test answers, an ad provider it scripts, virtual
// time and the log.
class Shell {
public:
    explicit Shell(ScriptedAdService::Script adScript = {}, RegionLocale locale = {})
        : m_locale(std::move(locale))
        , m_adScript(adScript) {}

    ~Shell() {
        zerezozuApp.reset();
        if (container) {
            container->zerezozuStore()->waitForPendingWrites();
        }
        container.reset();
    }

    // Builds the container and the app; call after the test has put its stored state in place.
    void make() {
        resolver = std::make_unique<RegionResolver>(RegionResolver::Environment{
            .storefront = storefront,
            .currentLocale = [this] { return m_locale; },
            .scheduler = &time.scheduler(),
        });
        adManager = std::make_unique<AdManager>(
            adServiceFactory ? adServiceFactory : [this](Region) -> std::unique_ptr<AdService> {
                return std::make_unique<ScriptedAdService>(m_adScript);
            });
        // A start of the program meets a watch, widgets and saved activities of its own.
        services.watchSession = std::make_shared<Platform::Watch::RecordingWatchSession>();
        services.widgetCenter = std::make_shared<Platform::Widgets::RecordingWidgetCenter>();
        services.userActivities =
            std::make_shared<Platform::UserActivities::RecordingUserActivityCenter>();
        AppContainer::Environment environment = services.environment();
        environment.launchSteps = launchSteps;
        environment.scheduler = &time.scheduler();
        environment.regionResolver = resolver.get();
        environment.adManager = adManager.get();
        container = std::make_unique<AppContainer>(std::move(environment));
        zerezozuApp = std::make_unique<ZerezozuApp>(*container, appDelegate, &time.scheduler());
    }

    // Ends the app and its container, with the user data on disk, and makes both anew over the
    // same home: a later start of the program.
    void restart() {
        zerezozuApp.reset();
        container->zerezozuStore()->waitForPendingWrites();
        container.reset();
        appDelegate = AppDelegate();
        make();
    }

    void setOnboardingCompleted(bool completed) {
        Preference preference = container->preferenceStore()->storedPreference();
        preference.setHasCompletedOnboarding(completed);
        container->preferenceStore()->setStoredPreference(preference);
    }

    // Adds decisions the way the user would, once the store is loaded.
    void addDecisions(const std::vector<std::string> &ids) {
        for (const std::string &id : ids) {
            container->zerezozuStore()->dispatch(ZerezozuStoreAction::saveZerezozu(decision(id)));
        }
    }

    std::optional<std::string> selectedID() const {
        return container->zerezozuStore()->userData().selectedZerezozuID();
    }

    AppPhase phase() const { return container->appState()->appPhase(); }

    // Runs what is due now, answering the storefront first when asked to.
    void settle() {
        for (int round = 0; round < 4; ++round) {
            time.runDue();
        }
    }

    TemporaryStorage storage;
    VirtualTime time;
    RecordedLog log;
    // The platform services the container hands out; each fake lives as long as the shell.
    ContainerTestSupport::RecordingServices services;
    std::shared_ptr<Platform::Storefront::RecordingStorefront> storefront = services.storefront;
    std::unique_ptr<RegionResolver> resolver;
    std::unique_ptr<AdManager> adManager;
    // The ad providers the shell's manager makes; none: the scripted one.
    AdManager::ServiceFactory adServiceFactory;
    AppDelegate appDelegate;
    // The start-up steps of services the container does not own; none unless a test sets them
    // before make(): the live ones bind process-wide services to this test's home.
    AppContainer::LaunchSteps launchSteps{};
    std::unique_ptr<AppContainer> container;
    std::unique_ptr<ZerezozuApp> zerezozuApp;

private:
    RegionLocale m_locale;
    ScriptedAdService::Script m_adScript;
};

// The launch of the shell's app as the program runs it once its window is up: the launch task,
// then the storefront's answer.
inline void launch(Shell &shell) {
    shell.zerezozuApp->runLaunchTask();
    shell.settle();
    shell.storefront->answer(std::string("USA"));
    shell.settle();
}

// Runs one launch sequence of the shell's container and collects the events it yields.
struct Launch {
    explicit Launch(Shell &shell)
        : stream(AsyncStream<AppEvent>::make()) {
        shell.container->appLaunchController().launch(stream);
        read();
    }

    void read() {
        stream->next([this](std::optional<AppEvent> event) {
            if (!event) {
                finished = true;
                return;
            }
            events.push_back(*event);
            read();
        });
    }

    std::shared_ptr<AsyncStream<AppEvent>> stream;
    std::vector<AppEvent> events;
    bool finished = false;
};

} // namespace ShellTestSupport
