#include "Platform/Ads/ConsentInformation.h"
#include "Platform/Dispatch/MainQueueScheduler.h"
#include "Platform/Tracking/StoredTrackingManager.h"
#include "Zerezozu/Interface/UI/Ad/AdPromptHost.h"
#include "ZerezozuCore/Scheduler.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/QuickScene.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryStorage.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using Platform::Ads::ConsentStatus;
using Platform::Tracking::TrackingAuthorizationStatus;

namespace {

// The app's window with the ad prompts over it, as Main.qml has them.
class PromptScene : public QuickScene {
public:
    PromptScene() {
        ZerezozuCore::setMainScheduler(&m_mainQueue);
        loadWindow(R"(
import QtQuick
import Zerezozu
Window {
    id: appWindow
    AdPrompts { objectName: "adPrompts"; window: appWindow }
})",
                   QUrl(QStringLiteral("qrc:/PromptScene.qml")), QSize(390, 844));
        host = window->findChild<AdPromptHost *>(QStringLiteral("adPrompts"));
    }
    ~PromptScene() override {
        release();
        ZerezozuCore::setMainScheduler(nullptr);
    }

    // Waits until a prompt is on screen, taking clicks.
    bool waitForPrompt() const {
        return eventually(
            [this] { return host->shownPrompt() != nullptr && host->shownPrompt()->isExposed(); });
    }

    // Keeps a picture of the prompt on show as <name>.png when $WHEELWISE_SCREENSHOT_DIR is set.
    void keepPicture(const QString &name) const {
        const QString folder = qEnvironmentVariable("WHEELWISE_SCREENSHOT_DIR");
        if (!folder.isEmpty() && host->shownPrompt()) {
            ::waitForFrame(host->shownPrompt());
            host->shownPrompt()->grabWindow().save(folder + QLatin1Char('/') + name + ".png");
        }
    }

    // Clicks the button of the window on show.
    void choose(const char *button) const {
        QQuickWindow *prompt = host->shownPrompt();
        ASSERT_NE(prompt, nullptr);
        auto *item = prompt->findChild<QQuickItem *>(QString::fromLatin1(button));
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(prompt, Qt::LeftButton, {}, centre.toPoint());
    }

    AdPromptHost *host = nullptr;

private:
    Platform::MainQueueScheduler m_mainQueue;
};

} // namespace

TEST(AdPromptWindowTest, TheTrackingWindowAsksOnceAndItsAnswerIsKept) {
    struct Case {
        const char *name;
        const char *button; // none: the window is closed
        TrackingAuthorizationStatus status;
    };
    const Case cases[] = {
        {"allowed", "promptYesButton", TrackingAuthorizationStatus::authorized},
        {"asked not to track", "promptNoButton", TrackingAuthorizationStatus::denied},
        {"window closed", nullptr, TrackingAuthorizationStatus::denied},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryStorage storage;
        ScopedEnvironment noPreset("WHEELWISE_TRACKING", std::nullopt);
        PromptScene scene;
        ASSERT_NE(scene.host, nullptr);
        Platform::Tracking::StoredTrackingManager tracking;
        std::optional<TrackingAuthorizationStatus> answer;
        tracking.requestTrackingAuthorization(
            [&](TrackingAuthorizationStatus status) { answer = status; });
        ASSERT_TRUE(scene.waitForPrompt());
        EXPECT_EQ(scene.host->shownPrompt()->objectName(), "trackingAuthorizationWindow");
        scene.keepPicture(QStringLiteral("tracking-window"));
        EXPECT_EQ(scene.host->shownPrompt()->transientParent(), scene.window);
        if (c.button) {
            scene.choose(c.button);
        } else {
            scene.host->shownPrompt()->close();
        }
        ASSERT_TRUE(eventually([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.status);
        EXPECT_EQ(scene.host->shownPrompt(), nullptr);
        EXPECT_EQ(tracking.trackingAuthorizationStatus(), c.status);
    }
}

TEST(AdPromptWindowTest, TheConsentWindowIsTheConsentForm) {
    TemporaryStorage storage;
    ScopedEnvironment noPreset("WHEELWISE_TRACKING", std::nullopt);
    PromptScene scene;
    Platform::Ads::StoredConsentInformation consent;
    bool updated = false;
    consent.requestConsentInfoUpdate({}, [&](std::exception_ptr) { updated = true; });
    ASSERT_TRUE(eventually([&] { return updated; }));
    bool presented = false;
    consent.loadAndPresentIfRequired([&](std::exception_ptr error) {
        EXPECT_FALSE(error);
        presented = true;
    });
    ASSERT_TRUE(scene.waitForPrompt());
    EXPECT_EQ(scene.host->shownPrompt()->objectName(), "adConsentWindow");
    scene.keepPicture(QStringLiteral("consent-window"));
    EXPECT_FALSE(presented) << "the form holds until it is answered";
    scene.choose("promptNoButton");
    ASSERT_TRUE(eventually([&] { return presented; }));
    EXPECT_EQ(consent.consentStatus(), ConsentStatus::obtained);
}
