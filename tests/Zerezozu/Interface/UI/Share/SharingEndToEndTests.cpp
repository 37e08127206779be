#include "Platform/Clipboard/RecordingClipboard.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/ShareSheet/ActivityType.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreAction.h"
#include "Zerezozu/Interface/App/AppContainer.h"
#include "Zerezozu/Interface/App/CommandLine.h"
#include "Zerezozu/Interface/App/ZerezozuApp.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Gallery/WheelGalleryListModel.h"
#include "Zerezozu/Interface/UI/Gallery/WheelGalleryViewModel.h"
#include "Zerezozu/Interface/UI/Login/ProviderAppWindows.h"
#include "Zerezozu/Interface/UI/Share/ShareActivityType.h"
#include "Zerezozu/Interface/UI/Share/ShareViewModel.h"
#include "ZerezozuCore/Locale.h"
#include "ZerezozuCore/Option.h"
#include "ZerezozuCore/Zerezozu.h"
#include "tests/Backend/LocalBackend.h"
#include "tests/Support/AppWindow.h"
#include "tests/Support/Eventually.h"
#include "tests/Support/ItemSearch.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Zerezozu/Interface/App/ShellTestSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The language of the decisions this test publishes: the gallery of another language never
// lists them, and the English gallery's own featured decisions never show in theirs.
constexpr const char *galleryLanguage = "fr";

// A tap on an item of another window of the app: the consent windows are windows of their own.
void tapIn(QQuickWindow *window, QQuickItem *item) {
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

// The id at the end of a share link (".../decisions/<id>").
std::string idOfLink(const QString &link) {
    return QUrl(link).path().section(QLatin1Char('/'), -1).toStdString();
}

// One start of the app as a person runs it: a home of its own (WHEELWISE_HOME, the app group,
// the cloud), the container, the app and its window on the main screen.
class Instance {
public:
    Instance() {
        shell.make();
        shell.setOnboardingCompleted(true);
        ShellTestSupport::launch(shell);
        // What the live container binds: the region of the signed-in account.
        RegionResolver::shared().accountRegionProvider =
            shell.container->loginManager()->regionProvider();
        window = std::make_unique<AppWindow>();
    }
    ~Instance() {
        for (QQuickWindow *other : ProviderAppWindows::openWindows()) {
            other->close();
        }
        window.reset();
        RegionResolver::shared().accountRegionProvider = nullptr;
    }
    Instance(const Instance &) = delete;
    Instance &operator=(const Instance &) = delete;

    ZerezozuStore &store() const { return *shell.container->zerezozuStore(); }
    const std::vector<ZerezozuCore::Zerezozu> &decisions() const {
        return store().userData().zerezozuList();
    }
    Platform::RecordingClipboard &clipboard() const { return *shell.services.clipboard; }

    // The first item of that name on screen, once there is one.
    QQuickItem *waitFor(const QString &name, int timeoutMs = 5000) const {
        QQuickItem *found = nullptr;
        static_cast<void>(eventually(
            [&] {
                found = shownInTree(window->window->contentItem(), name);
                return found != nullptr;
            },
            timeoutMs));
        return found;
    }
    // The presented screen whose content is named so, once it has slid in.
    PresentedScreen *shownScreen(const QString &contentName) const {
        PresentedScreen *shown = nullptr;
        static_cast<void>(eventually([&] {
            shown = nullptr;
            for (PresentedScreen *screen : window->shownPresentations()) {
                if (screen->contentItem() && screen->contentItem()->objectName() == contentName &&
                    screen->phase() == PresentedScreen::Phase::Shown) {
                    shown = screen;
                }
            }
            return shown != nullptr;
        }));
        return shown;
    }
    bool nothingPresented() const {
        return eventually([&] { return window->shownPresentations().isEmpty(); });
    }

    // The window as it is once the toasts shown so far have gone: they go on the shell's
    // virtual clock, which nothing else here moves.
    void capture(const QString &name) {
        shell.time.advance(5);
        window->waitUntilStill();
        window->capture(name);
    }

    // The wheel's options sheet, then its share action: the share of the key decision.
    void shareFromTheWheel() const {
        window->waitUntilStill();
        window->tap(waitFor(QStringLiteral("optionsButton")));
        PresentedScreen *options = shownScreen(QStringLiteral("wheelOptionView"));
        if (options == nullptr) {
            window->capture(QStringLiteral("e2e-no-options"));
        }
        ASSERT_NE(options, nullptr);
        window->tap(findInTree(options->contentItem(), QStringLiteral("shareAction")));
    }
    // The share panel, once shown, with its view model.
    ShareViewModel *panel() const {
        PresentedScreen *screen = shownScreen(QStringLiteral("shareView"));
        if (screen == nullptr) {
            return nullptr;
        }
        window->waitUntilStill();
        return screen->contentItem()->property("viewModel").value<ShareViewModel *>();
    }

    ShellTestSupport::Shell shell;
    std::unique_ptr<AppWindow> window;
};

// The backend's moderator as this test plays it, through the server's own endpoints: signs in
// through the identity stand-in, submits decisions as a person would, and approves them.
class Moderator {
public:
    explicit Moderator(const LocalBackend &backend)
        : m_client("127.0.0.1", backend.port()) {
        const Json login = {{"auth_type", "wechat"},
                            {"auth_info", Json::parse(backend.authInfoJSON("wechat", "mod"))},
                            {"device_info", {{"brand", "test"}, {"model", "x"}, {"os", "y"}}}};
        m_session = post("/v1/login", login.dump()).at("session_id").get<std::string>();
    }

    // Submits a decision to the gallery; its public id.
    std::string submit(const std::string &name) {
        const Json body = {
            {"share_type", "publication"},
            {"zerezozu",
             {{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString()},
              {"name", name},
              {"options", {{{"id", "1"}, {"name", "Oui"}}, {{"id", "2"}, {"name", "Non"}}}},
              {"language", galleryLanguage}}}};
        return post("/v1/decisions", body.dump()).at("id").get<std::string>();
    }

    // The admin endpoint's approval: the decision is published.
    void approve(const std::string &id) {
        const Json reply = patch("/v1/admin/decisions/" + id + "/approve");
        ASSERT_EQ(reply.at("state"), "published") << reply.dump();
    }

private:
    Json post(const std::string &path, const std::string &body) {
        const httplib::Headers headers =
            m_session.empty() ? httplib::Headers{} : httplib::Headers{{"authorization", m_session}};
        const httplib::Result result = m_client.Post(path, headers, body, "application/json");
        EXPECT_TRUE(result && result->status == 200) << path << (result ? result->body : "");
        return result ? Json::parse(result->body) : Json::object();
    }
    Json patch(const std::string &path) {
        const httplib::Result result =
            m_client.Patch(path, {{"authorization", m_session}}, "", "application/json");
        EXPECT_TRUE(result && result->status == 200) << path << (result ? result->body : "");
        return result ? Json::parse(result->body) : Json::object();
    }

    httplib::Client m_client;
    std::string m_session;
};

class SharingEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::PlatformInfo::setSystemVersion(Platform::SystemVersion{26, 0, 0});
        Translations::install(QLocale(QLocale::English));
    }
    void TearDown() override {
        ZerezozuCore::Locale::setCurrentForTesting(std::nullopt);
        Translations::remove();
        Platform::PlatformInfo::setSystemVersion(std::nullopt);
    }

    LocalBackend backend{"--moderator", "wechat:mod"};
    ScopedEnvironment backendURL{"WHEELWISE_BACKEND_URL", backend.baseURL()};
    ScopedEnvironment identitySecret{"WHEELWISE_IDENTITY_SECRET_FILE",
                                     backend.identitySecretFile().string()};
};

} // namespace

// Two starts of the app with homes of their own on one backend. The first shares a decision by
// link (the first share asks for sign-in: the consent window approves, then the panel shows)
// and copies the link; the second opens that link as `wheelwise LINK` hands it over, previews
// it and saves a copy. The first then submits the decision to the gallery; once the moderator
// approves it, the second's gallery lists it in its language only, pages to it and saves it.
TEST_F(SharingEndToEnd, ALinkAndTheGalleryCarryADecisionToAnotherInstallation) {
    const ZerezozuCore::Zerezozu shared(
        {.icon = "🥐",
         .name = "Petit-déjeuner & café",
         .options = {ZerezozuCore::Option({.name = "Croissant"}),
                     ZerezozuCore::Option({.name = "Pain au chocolat"}),
                     ZerezozuCore::Option({.name = "Tartine"})},
         .tags = std::vector<std::string>{"MORNING"},
         .language = std::string(galleryLanguage)});
    QString link;
    QString galleryLink;
    {
        Instance first;
        ASSERT_TRUE(first.window->waitUntilShown(QStringLiteral("mainScreen")));
        first.store().dispatch(ZerezozuStoreAction::saveZerezozu(shared),
                               ZerezozuStoreActionSource::user);
        ASSERT_TRUE(eventually([&] { return first.shell.selectedID() == shared.id(); }));
        ASSERT_FALSE(first.shell.container->loginManager()->isSignedIn());

        // Signed out: the share asks for sign-in first. Closing the sign-in ends the share.
        ASSERT_NO_FATAL_FAILURE(first.shareFromTheWheel());
        ASSERT_NE(first.waitFor(QStringLiteral("loginView")), nullptr);
        first.window->waitUntilStill();
        first.window->tap(first.waitFor(QStringLiteral("loginCloseButton")));
        ASSERT_TRUE(first.nothingPresented()) << "no panel without a sign-in";
        EXPECT_TRUE(eventually(
            [&] { return first.shell.log.linesContaining("User is not logged in").size() == 1; }));

        ASSERT_NO_FATAL_FAILURE(first.shareFromTheWheel());
        ASSERT_NE(first.waitFor(QStringLiteral("loginView")), nullptr);
        first.window->waitUntilStill();
        first.window->tap(first.waitFor(QStringLiteral("loginButton_google")));
        ASSERT_TRUE(eventually([&] { return first.window->topAlert() != nullptr; }));
        first.window->chooseInAlert(AlertAction::Style::Default);
        ASSERT_TRUE(eventually([] { return !ProviderAppWindows::openWindows().isEmpty(); }));
        QQuickWindow *consent = ProviderAppWindows::openWindows().constFirst();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(consent));
        tapIn(consent, shownInTree(consent->contentItem(), QStringLiteral("consentApproveButton")));

        // Approved: the login sheet goes and the panel of the waiting share comes.
        ShareViewModel *panel = first.panel();
        ASSERT_NE(panel, nullptr) << "the panel follows the sign-in";
        EXPECT_TRUE(first.shell.container->loginManager()->isSignedIn());
        EXPECT_EQ(panel->shareItem().source, ShareSource::wheel);
        EXPECT_FALSE(panel->submitsToWheelGallery());
        first.capture(QStringLiteral("e2e-share-panel"));
        first.window->tap(first.waitFor(QStringLiteral("shareTool_") + ActivityType::copyLink));
        ASSERT_TRUE(eventually([&] { return first.clipboard().string().has_value(); }, 10000));
        link = *first.clipboard().string();
        EXPECT_TRUE(link.startsWith(QString::fromStdString(backend.baseURL()) +
                                    QStringLiteral("/decisions/")))
            << link.toStdString();
        EXPECT_NE(idOfLink(link), shared.id()) << "the public decision has an id of its own";
        ASSERT_TRUE(first.nothingPresented());

        // Signed in now: the next share shows the panel at once, the gallery option off again.
        ASSERT_NO_FATAL_FAILURE(first.shareFromTheWheel());
        panel = first.panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->submitsToWheelGallery());
        first.window->tap(first.waitFor(QStringLiteral("submitToWheelGalleryToggle")));
        ASSERT_TRUE(panel->submitsToWheelGallery());
        first.window->tap(first.waitFor(QStringLiteral("shareTool_") + ActivityType::copyLink));
        ASSERT_TRUE(eventually([&] { return first.clipboard().written().size() == 2; }, 10000));
        galleryLink = first.clipboard().written().back();
        EXPECT_NE(galleryLink, link) << "each link-based share asks for a new link";

        // "More" hands the link to the system sheet: the share starts once, on its channel.
        ASSERT_NO_FATAL_FAILURE(first.shareFromTheWheel());
        ASSERT_NE(first.panel(), nullptr);
        const auto started = [&first] {
            return first.shell.services.eventLogger->events("zerezozu_share_channel_started")
                .size();
        };
        const std::size_t startedBefore = started();
        first.window->tap(first.waitFor(QStringLiteral("shareTool_") + ActivityType::system));
        PresentedScreen *more = first.shownScreen(QStringLiteral("activitySheet"));
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(started(), startedBefore + 1);
        first.window->waitUntilStill();
        first.window->tap(
            findInTree(more->contentItem(), QStringLiteral("activitySheetCloseButton")));
        ASSERT_TRUE(first.nothingPresented());
    }
    ASSERT_FALSE(link.isEmpty());
    ASSERT_FALSE(galleryLink.isEmpty());

    // The moderator approves the submission, and enough others in its language for two pages.
    Moderator moderator(backend);
    ASSERT_NO_FATAL_FAILURE(moderator.approve(idOfLink(galleryLink)));
    std::set<std::string> published{idOfLink(galleryLink)};
    for (int index = 1; index <= WheelGalleryViewModel::pageSize + 1; ++index) {
        const std::string id = moderator.submit("Roue " + std::to_string(index));
        ASSERT_NO_FATAL_FAILURE(moderator.approve(id));
        published.insert(id);
    }

    ZerezozuCore::Locale::setCurrentForTesting(std::string(galleryLanguage) + "_FR");
    Instance second;
    ASSERT_TRUE(second.window->waitUntilShown(QStringLiteral("mainScreen")));
    const std::size_t before = second.decisions().size();

    // `wheelwise LINK`: the command line's request, handed to the app as the program does.
    CommandLine commandLine;
    QString errorText;
    ASSERT_TRUE(CommandLine::parse({QStringLiteral("wheelwise"), link}, commandLine, errorText))
        << errorText.toStdString();
    ASSERT_EQ(commandLine.request.urls, QList<QUrl>{QUrl(link)});
    for (const QUrl &url : commandLine.request.urls) {
        second.shell.zerezozuApp->open(url);
    }
    second.shell.settle();
    ASSERT_NE(second.waitFor(QStringLiteral("previewWheel"), 10000), nullptr);
    QQuickItem *preview = second.waitFor(QStringLiteral("zerezozuPreview"));
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(eventually(
        [&] { return findInTree(preview, QStringLiteral("previewSaveButton")) != nullptr; }));
    second.capture(QStringLiteral("e2e-link-preview"));

    // Its share button passes the same link on through the system sheet; no new link is made.
    second.window->tap(findInTree(preview, QStringLiteral("previewShareButton")));
    PresentedScreen *sheet = second.shownScreen(QStringLiteral("activitySheet"));
    ASSERT_NE(sheet, nullptr);
    second.window->waitUntilStill();
    second.window->tap(findInTree(sheet->contentItem(),
                                  QStringLiteral("activity_") +
                                      Platform::ShareSheet::SystemActivityType::copyToPasteboard));
    ASSERT_TRUE(eventually([&] { return second.clipboard().string() == link; }));
    ASSERT_TRUE(eventually([&] { return second.window->shownPresentations().size() == 1; }))
        << "the sheet went, the preview stays";
    second.window->waitUntilStill();
    second.window->tap(findInTree(preview, QStringLiteral("previewSaveButton")));
    ASSERT_TRUE(eventually([&] { return second.decisions().size() == before + 1; }));
    ASSERT_TRUE(second.nothingPresented()) << "the preview closed after saving";
    const ZerezozuCore::Zerezozu fromLink = second.decisions().back();
    EXPECT_EQ(fromLink.name(), shared.name());
    EXPECT_EQ(fromLink.icon(), shared.icon());
    ASSERT_EQ(fromLink.options().size(), shared.options().size());
    EXPECT_EQ(fromLink.options().at(1).name(), "Pain au chocolat");
    EXPECT_NE(fromLink.id(), shared.id());
    EXPECT_NE(fromLink.id(), idOfLink(link));
    EXPECT_FALSE(fromLink.tags().has_value() && !fromLink.tags()->empty()) << "no tags";
    EXPECT_EQ(second.shell.selectedID(), fromLink.id()) << "the copy is the key decision";

    // A link to a decision the server does not have, and one that names none: each says so in
    // words, and its preview goes.
    const struct {
        QString link;
        QString message;
        const char *shot;
    } badLinks[] = {
        {QString::fromStdString(backend.baseURL()) + QStringLiteral("/decisions/NO-SUCH-ONE"),
         QStringLiteral("This decision does not exist, or it is no longer shared."),
         "e2e-link-not-found"},
        {QString::fromStdString(backend.baseURL()) + QStringLiteral("/decisions/"),
         QStringLiteral("This link does not lead to a decision."), "e2e-link-without-id"},
    };
    for (const auto &bad : badLinks) {
        second.shell.zerezozuApp->open(QUrl(bad.link));
        second.shell.settle();
        ASSERT_TRUE(eventually([&] { return second.window->topAlert() != nullptr; }, 10000))
            << bad.link.toStdString();
        EXPECT_EQ(second.window->topAlert()->message(), bad.message);
        second.capture(QString::fromLatin1(bad.shot));
        second.window->chooseInAlert(AlertAction::Style::Default);
        ASSERT_TRUE(second.nothingPresented()) << bad.link.toStdString();
    }

    // The gallery from the list, in the person's language.
    // The decision's name brings the list in.
    second.window->waitUntilStill();
    second.window->tap(second.waitFor(QStringLiteral("defaultZerezozuWheelNameCard")));
    second.window->tap(second.waitFor(QStringLiteral("galleryButton")));
    QQuickItem *galleryView = second.waitFor(QStringLiteral("wheelGalleryView"));
    ASSERT_NE(galleryView, nullptr);
    auto *gallery = galleryView->property("viewModel").value<WheelGalleryViewModel *>();
    ASSERT_NE(gallery, nullptr);
    // Featured: the server's own featured decisions are in English and Chinese, none in French.
    ASSERT_TRUE(eventually([&] { return !gallery->isLoading(); }, 10000));
    EXPECT_EQ(gallery->overlay(), QStringLiteral("empty")) << gallery->errorMessage().toStdString();

    second.window->tap(second.waitFor(QStringLiteral("galleryTab2")));
    ASSERT_EQ(gallery->selectedTab(), WheelGalleryTab::latest);
    ASSERT_TRUE(
        eventually([&] { return gallery->rows()->count() > 0 && !gallery->isLoading(); }, 10000));
    EXPECT_EQ(gallery->rows()->count(), WheelGalleryViewModel::pageSize) << "one page";
    second.window->waitUntilStill();
    second.capture(QStringLiteral("e2e-gallery-first-page"));

    // Scrolling to the last rows loads the next page after the cursor.
    auto *list = second.window->find(QStringLiteral("galleryList"));
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(eventually(
        [&] {
            return gallery->rows()->count() == static_cast<int>(published.size()) &&
                   !gallery->isLoading();
        },
        10000))
        << gallery->rows()->count();
    std::set<std::string> listed;
    for (int row = 0; row < gallery->rows()->count(); ++row) {
        listed.insert(gallery->rows()
                          ->data(gallery->rows()->index(row), WheelGalleryListModel::IdRole)
                          .toString()
                          .toStdString());
    }
    EXPECT_EQ(listed, published) << "the French gallery: ours and the moderator's, nothing else";
    const TabState latest = gallery->state(WheelGalleryTab::latest);
    EXPECT_FALSE(latest.hasMore);

    // The row of the decision the first instance submitted: its save button saves a copy.
    int position = -1;
    for (int row = 0; row < gallery->rows()->count(); ++row) {
        if (latest.decisions.at(row).id == idOfLink(galleryLink)) {
            position = row;
        }
    }
    ASSERT_GE(position, 0);
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, position),
                              Q_ARG(int, 1 /* ListView.Center */));
    second.window->waitUntilStill();
    QQuickItem *galleryRow = nullptr;
    ASSERT_TRUE(eventually([&] {
        const auto *rows = list->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *row : rows->childItems()) {
            if (row->objectName() == QStringLiteral("galleryRow") && row->isVisible() &&
                row->property("zerezozuID").toString().toStdString() == idOfLink(galleryLink)) {
                galleryRow = row;
            }
        }
        return galleryRow != nullptr;
    }));
    QQuickItem *saveButton = findInTree(galleryRow, QStringLiteral("gallerySaveButton"));
    ASSERT_NE(saveButton, nullptr);
    second.capture(QStringLiteral("e2e-gallery-second-page"));
    second.window->tap(saveButton);
    ASSERT_TRUE(eventually([&] { return second.decisions().size() == before + 2; }, 10000));
    const ZerezozuCore::Zerezozu fromGallery = second.decisions().back();
    EXPECT_EQ(fromGallery.name(), shared.name());
    EXPECT_NE(fromGallery.id(), fromLink.id()) << "a second, independent copy";
    EXPECT_NE(fromGallery.id(), idOfLink(galleryLink));
    EXPECT_FALSE(fromGallery.tags().has_value() && !fromGallery.tags()->empty());
    EXPECT_EQ(second.shell.selectedID(), fromGallery.id());
    EXPECT_NE(second.waitFor(QStringLiteral("wheelGalleryView")), nullptr)
        << "the gallery stays open after a save";

    // The row's body: the decision's detail from the server, previewed over the gallery with
    // the row's link to pass on.
    second.window->waitUntilStill();
    second.window->tap(findInTree(galleryRow, QStringLiteral("galleryRowName")));
    PresentedScreen *galleryPreview = second.shownScreen(QStringLiteral("zerezozuPreview"));
    ASSERT_NE(galleryPreview, nullptr);
    QQuickItem *shown = galleryPreview->contentItem();
    ASSERT_TRUE(eventually(
        [&] { return findVisible(shown, QStringLiteral("previewSaveButton")) != nullptr; }));
    EXPECT_NE(findVisible(shown, QStringLiteral("previewShareButton")), nullptr);
    EXPECT_EQ(shown->property("url").toUrl(), QUrl(galleryLink));
    second.window->waitUntilStill();
    second.capture(QStringLiteral("e2e-gallery-preview"));
    second.window->tap(findInTree(shown, QStringLiteral("previewCloseButton")));
    ASSERT_TRUE(eventually([&] { return second.window->shownPresentations().size() == 1; }))
        << "back to the gallery";
    EXPECT_EQ(second.decisions().size(), before + 2) << "a preview alone saves nothing";
}
