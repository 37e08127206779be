/*
 * Shows the real gallery and preview screens in a window and captures them in their main states.
 * The state is steered from outside: by what the cache holds, by the server the installed client
 * talks to, and by the language. A test therefore prepares the cache and makes its client first,
 * presents the screen next, waits until it is still, and captures it last. The cache outlives a
 * single screen, so later steps of a test meet what earlier ones stored.
 */
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Gallery/WheelGalleryViewModel.h"
#include "ZerezozuCore/Locale.h"
#include "tests/Backend/LocalBackend.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/PresentationScene.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryStorage.h"

#include <QQmlComponent>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

// Varies the rows by index so one list covers the layouts. Row 1 has an icon, a name long enough
// to wrap and no description; row 6 has no icon but a description with blanks around it to be
// trimmed.
ZerezozuListItem listItem(int index) {
    const ZerezozuCore::Date date = ZerezozuCore::Date::now();
    return ZerezozuListItem{
        .id = "G" + std::to_string(index),
        .icon = index % 3 == 0 ? std::nullopt : std::optional<std::string>("🍜"),
        .name = index == 1 ? "What should we cook tonight when nobody wants "
                             "to decide and the fridge is nearly empty?"
                           : "Gallery wheel " + std::to_string(index),
        .description = index % 2 == 0 ? std::optional<std::string>("  A wheel from the gallery \n")
                                      : std::nullopt,
        .state = ZerezozuState::published,
        .isFeatured = true,
        .optionCount = index + 2,
        .saveCount = index,
        .likeCount = 0,
        .publishedAt = date,
        .createdAt = date,
        .updatedAt = date,
        .shareLink = "https://s.example.com/decisions/G" + std::to_string(index)};
}

// The process's backend client at `url` for as long as it is kept: the client reads its address
// when it is made, so each part of a test that talks to another server makes its own.
std::shared_ptr<ZerezozuService> clientAt(const std::string &url) {
    // Goes out of scope at the return, so the client has to be constructed while it is alive.
    const ScopedEnvironment address("WHEELWISE_BACKEND_URL", url);
    auto client = std::make_shared<ZerezozuService>();
    ZerezozuService::install(client);
    return client;
}

// The screens with the app's English texts, as a person sees them.
class GalleryScreens : public ::testing::Test {
protected:
    GalleryScreens() { Translations::install(QLocale(QLocale::English)); }
    ~GalleryScreens() override {
        // Also reached when a fatal assertion leaves a test early, so a language set halfway
        // through does not stay for the next test.
        ZerezozuCore::Locale::setCurrentForTesting(std::nullopt);
        Translations::remove();
    }

    // Presents a new gallery and returns its view model, or null when the view does not show up in
    // time. Callers assert on the result, since a function with a return value cannot use a fatal
    // assertion itself.
    WheelGalleryViewModel *present() {
        // Replaces the component of an earlier call, so a test that presents several galleries
        // dismisses each one before the next.
        component = std::make_unique<QQmlComponent>(&scene.engine);
        component->setData("import Zerezozu\nWheelGalleryView {}", QUrl());
        EXPECT_TRUE(component->isReady()) << component->errorString().toStdString();
        scene.host->presentComponent(component.get());
        QQuickItem *view = nullptr;
        // The result is dropped because a view that is still null says the same.
        static_cast<void>(eventually([&] {
            view = findVisible(scene.window->contentItem(), QStringLiteral("wheelGalleryView"));
            return view != nullptr;
        }));
        return view ? view->property("viewModel").value<WheelGalleryViewModel *>() : nullptr;
    }

    TemporaryStorage storage;
    PresentationScene scene{QSize(390, 844)};
    std::unique_ptr<QQmlComponent> component;
};

} // namespace

TEST_F(GalleryScreens, AFreshCacheShowsItsRowsWithoutAsking) {
    // No backend at all: a request would fail and show the error.
    const auto client = clientAt("http://127.0.0.1:9");
    TabState cached;
    for (int index = 1; index <= 8; ++index) {
        cached.decisions.push_back(listItem(index));
    }
    // The last page: rows coming into view ask for nothing.
    cached.hasMore = false;
    cached.cachedAt = ZerezozuCore::Date::now();
    // A second model writes the cache, so the presented one can know these rows only by reading
    // them from storage.
    WheelGalleryViewModel writer;
    writer.setState(cached, WheelGalleryTab::featured);

    WheelGalleryViewModel *gallery = present();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->rows()->count(), 8);
    // An empty name means that no overlay covers the rows, neither loading nor error.
    EXPECT_EQ(gallery->overlay(), QString());
    scene.waitUntilStill();
    scene.captureBoth(QStringLiteral("gallery-pages"));
}

// Four servers in turn, each in its own block so that its client is let go before the next is
// made. The order matters: each block picks a tab, or empties one, so that rows cached by an
// earlier block do not hide the state it wants to show.
TEST_F(GalleryScreens, EmptyLoadingAndError) {
    LocalBackend backend;
    {
        const auto client = clientAt(backend.baseURL());
        WheelGalleryViewModel *gallery = present();
        ASSERT_NE(gallery, nullptr);
        // The local backend's first page, whatever it holds: its rows, or the empty state.
        ASSERT_TRUE(eventually([&] { return !gallery->isLoading(); }, 5000));
        EXPECT_NE(gallery->overlay(), QStringLiteral("error"))
            << gallery->errorMessage().toStdString();
        scene.waitUntilStill();
        scene.captureBoth(gallery->rows()->count() > 0 ? QStringLiteral("gallery-backend-page")
                                                       : QStringLiteral("gallery-empty"));
        scene.host->rootScreen()->dismiss(false);
    }
    {
        // A language the server has no public decisions in: its first page is empty.
        const auto client = clientAt(backend.baseURL());
        // Set before the screen is presented, because the first request already depends on the
        // language.
        ZerezozuCore::Locale::setCurrentForTesting("de_DE");
        // The English page above is cached under the tab; an empty cache is asked for again.
        WheelGalleryViewModel().setState(TabState{}, WheelGalleryTab::featured);
        WheelGalleryViewModel *gallery = present();
        ASSERT_NE(gallery, nullptr);
        ASSERT_TRUE(eventually([&] { return !gallery->isLoading(); }, 5000));
        EXPECT_EQ(gallery->overlay(), QStringLiteral("empty"))
            << gallery->errorMessage().toStdString();
        EXPECT_EQ(gallery->rows()->count(), 0);
        scene.waitUntilStill();
        scene.captureBoth(QStringLiteral("gallery-empty"));
        scene.host->rootScreen()->dismiss(false);
        ZerezozuCore::Locale::setCurrentForTesting(std::nullopt);
    }
    {
        // A server that takes the connection and never answers: the load stays running.
        QTcpServer silent;
        // Without a port argument the system picks a free one, so the port can be read only after
        // this call. Nothing takes the pending connection, so no answer is ever written.
        ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
        const auto client = clientAt("http://127.0.0.1:" + std::to_string(silent.serverPort()));
        WheelGalleryViewModel *gallery = present();
        ASSERT_NE(gallery, nullptr);
        // No earlier block stored rows for this tab.
        gallery->setSelectedTab(WheelGalleryTab::latest);
        // Checked without waiting: the server stays silent, so no reply can end the loading state.
        EXPECT_EQ(gallery->overlay(), QStringLiteral("loading"));
        scene.waitUntilStill();
        scene.captureBoth(QStringLiteral("gallery-loading"));
        scene.host->rootScreen()->dismiss(false);
    }
    {
        const auto client = clientAt("http://127.0.0.1:9");
        WheelGalleryViewModel *gallery = present();
        ASSERT_NE(gallery, nullptr);
        // The third tab has no cached rows either, so it must ask and meet the refused connection.
        gallery->setSelectedTab(WheelGalleryTab::popular);
        ASSERT_TRUE(
            eventually([&] { return gallery->overlay() == QStringLiteral("error"); }, 5000));
        EXPECT_FALSE(gallery->isLoading());
        scene.waitUntilStill();
        scene.captureBoth(QStringLiteral("gallery-error"));
    }
}

// A gallery entry's preview: its wheel at once, the save button, and the share button for its
// link.
TEST_F(GalleryScreens, ThePreviewOfAGalleryEntry) {
    // Built here and not through the fixture's helper, because the preview needs its decision and
    // link as initial properties.
    component = std::make_unique<QQmlComponent>(&scene.engine);
    component->setData("import Zerezozu\nZerezozuPreview {}", QUrl());
    ASSERT_TRUE(component->isReady()) << component->errorString().toStdString();
    const ZerezozuCore::Zerezozu decision({.icon = "🍜",
                                           .name = "Dinner tonight",
                                           .options = {ZerezozuCore::Option({.name = "Noodles"}),
                                                       ZerezozuCore::Option({.name = "Rice"}),
                                                       ZerezozuCore::Option({.name = "Dumplings"}),
                                                       ZerezozuCore::Option({.name = "Hot pot"})}});
    scene.host->presentComponent(
        component.get(),
        {{QStringLiteral("zerezozu"), QVariant::fromValue(decision)},
         {QStringLiteral("url"), QUrl(QStringLiteral("https://s.example.com/decisions/G1"))}});
    QQuickItem *save = nullptr;
    // Once the save button is visible the screen is up, so the checks after it need no wait of
    // their own.
    ASSERT_TRUE(eventually([&] {
        save = findVisible(scene.window->contentItem(), QStringLiteral("previewSaveButton"));
        return save != nullptr;
    }));
    EXPECT_NE(findVisible(scene.window->contentItem(), QStringLiteral("previewShareButton")),
              nullptr);
    // The decision was handed over complete, so there is nothing to load and no spinner.
    EXPECT_EQ(findVisible(scene.window->contentItem(), QStringLiteral("previewSpinner")), nullptr);
    scene.waitUntilStill();
    scene.captureBoth(QStringLiteral("preview-gallery-entry"));
}
