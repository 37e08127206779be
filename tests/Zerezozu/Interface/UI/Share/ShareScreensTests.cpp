/*
 * Drives ShareSheet in a test window and checks what a person would see and which analytics events
 * result. Each test hands the sheet something to share, waits for the named item to appear, then
 * acts through its view model or by dragging. Showing and closing take time, so the tests wait for
 * a state before they read models, sizes or events. The fixture supplies the texts, the event
 * logger and the recording clipboard.
 */
#include "Platform/Analytics/RecordingEventLogger.h"
#include "Platform/Clipboard/RecordingClipboard.h"
#include "Platform/ShareSheet/ActivityType.h"
#include "Platform/ShareSheet/RecordingExternalOpener.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Share/ActivitySheetModel.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"
#include "Zerezozu/Interface/UI/Share/ShareSheet.h"
#include "Zerezozu/Interface/UI/Share/ShareViewModel.h"
#include "ZerezozuCore/ServiceSlot.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/TemporaryStorage.h"

#include <gtest/gtest.h>

namespace {

using Platform::Analytics::AnalyticsEvent;

// Flattens each event to one line: its name, then the values of the listed keys that it carries. A
// cancelled share reads "zerezozu_share_channel_failed settings system share cancelled", with
// "share" as the error domain and "cancelled" as the code.
std::vector<std::string> names(const std::vector<AnalyticsEvent> &events) {
    std::vector<std::string> result;
    for (const AnalyticsEvent &event : events) {
        std::string name = event.name;
        // This list fixes the order of the words, whatever order the event stores its parameters
        // in.
        for (const char *key : {"source", "channel", "error_domain", "error_code"}) {
            if (const auto *value = event.parameter(key)) {
                // These parameters must be text; a number under one of the keys would make
                // std::get throw.
                name += " " + std::get<std::string>(*value);
            }
        }
        result.push_back(name);
    }
    return result;
}

// The screens with the app's English texts, as a person sees them.
class ShareScreens : public ::testing::Test {
protected:
    // The fixture is built anew for each test, so a test that switches the language does not
    // affect the next one.
    ShareScreens() { Translations::install(QLocale(QLocale::English)); }
    ~ShareScreens() override { Translations::remove(); }

    // Waits for a visible item of that name and returns its view model. The result is null if
    // nothing appears in time or if the model is of another type, so callers assert on it before
    // use.
    template<class Model>
    Model *shownModel(const QString &name) {
        QQuickItem *found = nullptr;
        // The outcome of the wait is dropped because "found" already holds it: the last try leaves
        // either the item or null there.
        static_cast<void>(eventually([&] {
            found = findVisible(scene.window->contentItem(), name);
            return found != nullptr;
        }));
        return found ? found->property("viewModel").value<Model *>() : nullptr;
    }

    TemporaryStorage storage;
    PresentationScene scene{QSize(390, 844)};
    std::shared_ptr<Platform::Analytics::RecordingEventLogger> events =
        std::make_shared<Platform::Analytics::RecordingEventLogger>();
    // Must stay below "events", which its initializer reads; members are built in the order they
    // are declared.
    ZerezozuCore::ServiceSlot<Platform::Analytics::EventLogger>::Installation installed{events};
    Platform::RecordingClipboard clipboard;
    Platform::ShareSheet::RecordingExternalOpener opener;
};

} // namespace

// A URL goes straight to the system sheet; copying ends the share with success, closing the
// sheet without a choice ends it cancelled.
TEST_F(ShareScreens, TheSystemSheetCopiesOrIsClosed) {
    ShareSheet sheet;
    const QUrl website(QStringLiteral("https://wheelwise.example.com/help"));
    ASSERT_TRUE(sheet.shareUrl(website, QStringLiteral("settings")));
    auto *model = shownModel<ActivitySheetModel>(QStringLiteral("activitySheet"));
    ASSERT_NE(model, nullptr);
    scene.waitUntilStill();
    scene.captureBoth(QStringLiteral("share-system-sheet"));
    model->choose(Platform::ShareSheet::SystemActivityType::copyToPasteboard);
    EXPECT_EQ(clipboard.string(), website.toString());
    // The closing event comes with the end of the share, so the events are compared only once the
    // sheet has gone.
    ASSERT_TRUE(eventually([&] { return !sheet.isPresenting(); }));
    // The channel is "system" for whatever is chosen in the system sheet; the copy itself is not
    // named.
    EXPECT_EQ(names(events->events()),
              (std::vector<std::string>{"zerezozu_share_open settings",
                                        "zerezozu_share_channel_started settings system",
                                        "zerezozu_share_channel_success settings system"}));

    // Starts the record afresh, so the final comparison covers the second share alone.
    events->clear();
    sheet.setItem(ShareItem(website, ShareSource::settings));
    ASSERT_NE(shownModel<ActivitySheetModel>(QStringLiteral("activitySheet")), nullptr);
    // Half the window at first; a drag up on its header makes it whole, a drag down half again.
    QQuickItem *shown = findVisible(scene.window->contentItem(), QStringLiteral("activitySheet"));
    scene.waitUntilStill();
    // Read once the sheet is at rest; a height taken during the opening movement would be useless
    // as the reference for the later comparison.
    const qreal medium = shown->height();
    // Half of 844 is 422, and one more pixel is allowed for rounding.
    EXPECT_LE(medium, scene.window->height() / 2 + 1);
    // A point in the header, a third of the way across and 36 below the top edge, turned into
    // window coordinates for the drag.
    const QPoint header = shown->mapToScene(QPointF(shown->width() / 3, 36)).toPoint();
    scene.drag(header, QPoint(0, -120));
    // Above 80 percent, about 675 of 844, counts as raised, so the exact full height does not
    // matter.
    EXPECT_TRUE(eventually([&] { return shown->height() > scene.window->height() * 0.8; }));
    scene.waitUntilStill();
    // The header has moved up with the sheet, so the old point would now miss it.
    const QPoint raised = shown->mapToScene(QPointF(shown->width() / 3, 36)).toPoint();
    scene.drag(raised, QPoint(0, 120));
    EXPECT_TRUE(eventually([&] { return shown->height() == medium; }));
    ASSERT_TRUE(sheet.isPresenting()) << "a drag on the header changes the height only";
    // The same item again is no new share.
    sheet.setItem(*sheet.item());
    sheet.clear();
    ASSERT_TRUE(eventually([&] { return !sheet.isPresenting(); }));
    // One open event in spite of the repeated setItem. The channel counts as started as soon as
    // the system sheet is shown, so closing it without a choice is a failure of that channel.
    EXPECT_EQ(names(events->events()),
              (std::vector<std::string>{
                  "zerezozu_share_open settings", "zerezozu_share_channel_started settings system",
                  "zerezozu_share_channel_failed settings system share cancelled"}));
}

// The panel of a decision shows the region's channels and the tools, and the gallery option.
TEST_F(ShareScreens, ThePanelShowsTheChannels) {
    ShareSheet sheet;
    ShareItem item(ZerezozuCore::Zerezozu({.name = "Lunch",
                                           .options = {ZerezozuCore::Option({.name = "Noodles"}),
                                                       ZerezozuCore::Option({.name = "Rice"})}}),
                   ShareSource::list);
    // Signed in already: the panel comes at once.
    item.configuration.requiresLogin = false;
    sheet.setItem(item);
    auto *model = shownModel<ShareViewModel>(QStringLiteral("shareView"));
    ASSERT_NE(model, nullptr);
    // The channels reach the screen as maps, so the title is looked up by key; a missing key would
    // show up as an empty string in the comparison.
    const auto titlesOf = [](const ShareViewModel &panel) {
        QStringList titles;
        for (const QVariant &channel : panel.channels()) {
            titles << channel.toMap().value(QStringLiteral("title")).toString();
        }
        return titles;
    };
    EXPECT_EQ(titlesOf(*model), (QStringList{QStringLiteral("Messages"), QStringLiteral("WhatsApp"),
                                             QStringLiteral("Telegram")}));
    EXPECT_EQ(model->tools().size(), 3);
    model->setSubmitsToWheelGallery(true);
    scene.waitUntilStill();
    scene.captureBoth(QStringLiteral("share-panel"));
    // Unlike the system sheet, the panel starts no channel by being shown, and switching the
    // gallery option logs nothing.
    EXPECT_EQ(names(events->events()), std::vector<std::string>{"zerezozu_share_open list"});

    // The Chinese edition's channels, in Chinese: the messengers' own names where they have one.
    sheet.clear();
    // The old panel must be gone first, or the next search for "shareView" could find it and
    // return its model.
    ASSERT_TRUE(eventually([&] { return !sheet.isPresenting(); }));
    // The language changes before the next panel is created, so that its titles are made from the
    // Chinese texts.
    Translations::install(QLocale(QLocale::Chinese, QLocale::China));
    // Built from the same data but a share of its own, so the sheet does not take it for the one
    // just closed.
    ShareItem chinese(item.data, ShareSource::wheel);
    chinese.configuration.requiresLogin = false;
    // Replaces the default activities, so the expected titles follow this list and its order.
    chinese.configuration.activities = {ActivityType::wechat, ActivityType::wechatMoments,
                                        ActivityType::qq, ActivityType::qzone};
    sheet.setItem(chinese);
    model = shownModel<ShareViewModel>(QStringLiteral("shareView"));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(titlesOf(*model), (QStringList{QStringLiteral("微信"), QStringLiteral("朋友圈"),
                                             QStringLiteral("QQ"), QStringLiteral("QQ空间")}));
    scene.waitUntilStill();
    scene.captureBoth(QStringLiteral("share-panel-cn"));
}
