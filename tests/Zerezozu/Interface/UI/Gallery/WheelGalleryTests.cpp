/*
 * Tests the gallery's view model without a server: its requests go to coroutines of the fixture,
 * which record the arguments and then answer, fail or wait as the fixture's fields say. Most tests
 * put a state into a tab's cache, run a load to its end, and compare the requests made with the
 * state stored. Time is pinned to one instant, so cache ages are exact. The last tests follow a
 * decision from the gallery or preview into a real store and check how a preview starts.
 */
#include "Zerezozu/Domain/Services/NetworkError.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Store/DefaultZerezozuStoreEffectExecutor.h"
#include "Zerezozu/Domain/Store/RecordingZerezozuStorePorts.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/Resources/Translations.h"
#include "Zerezozu/Interface/UI/Gallery/WheelGalleryViewModel.h"
#include "Zerezozu/Interface/UI/Preview/ZerezozuPreviewViewModel.h"
#include "ZerezozuCore/VirtualScheduler.h"
#include "tests/Support/AwaitTask.h"
#include "tests/Support/TemporaryStorage.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using ZerezozuCore::Date;
using Page = WheelGalleryViewModel::Page;

// One fixed instant for the clock, the rows and the cache stamps, so dates can be compared for
// equality.
const Date now = Date::fromTimeIntervalSinceReferenceDate(800'000'000);

// No icon and no description, so tests that need one or rely on a fallback start from a known
// blank.
ZerezozuListItem item(const std::string &id) {
    return ZerezozuListItem{.id = id,
                            .icon = std::nullopt,
                            .name = "Decision " + id,
                            .description = std::nullopt,
                            .state = ZerezozuState::published,
                            .isFeatured = false,
                            .optionCount = 2,
                            .saveCount = 0,
                            .likeCount = 0,
                            .publishedAt = now,
                            .createdAt = now,
                            .updatedAt = now,
                            .shareLink = "https://s.example.com/decisions/" + id};
}

// Ids run from `from` up to but not including `from + count`: items(20, 20) gives P20 to P39, and
// a count of 0 gives an empty list. Neighbouring ranges join without a gap, so items(0, 40) is
// what two pages of 20 should add up to.
std::vector<ZerezozuListItem> items(int from, int count) {
    std::vector<ZerezozuListItem> list;
    for (int index = from; index < from + count; ++index) {
        list.push_back(item("P" + std::to_string(index)));
    }
    return list;
}

// Reduces rows to their ids, so a comparison shows order and membership and a failure prints a
// short list.
std::vector<std::string> ids(const std::vector<ZerezozuListItem> &list) {
    std::vector<std::string> result;
    for (const ZerezozuListItem &entry : list) {
        result.push_back(entry.id);
    }
    return result;
}

// Holds a request until the test lets it go.
class Gate : public QObject {
    Q_OBJECT
public:
    // Releases only the requests waiting at this moment. A request that starts waiting later needs
    // another call.
    void open() { emit opened(); }
signals:
    void opened();
};

// The arguments of one list request as the model sent them. An empty optional means that the model
// left the filter out, which is different from sending false.
struct Request {
    std::optional<bool> featured;
    std::optional<ZerezozuService::SortBy> sortBy;
    std::optional<std::string> cursor;
    int pageSize;
    std::optional<std::string> language;
};

class WheelGalleryTest : public ::testing::Test {
protected:
    // Builds a model whose backend is this fixture. The closures capture the fixture, so models
    // made here share its page, failure and records, and also the cache in storage; a state
    // written through one model is visible to another.
    std::unique_ptr<WheelGalleryViewModel> makeGallery(std::optional<std::string> language = "en") {
        WheelGalleryViewModel::Environment environment;
        // The lambda is a coroutine, so its captures live in the closure and not in the
        // coroutine's own frame. The model that keeps the closure must stay alive until a held
        // request has resumed.
        environment.listZerezozus = [this](std::optional<bool> featured,
                                           std::optional<ZerezozuService::SortBy> sortBy,
                                           std::optional<std::string> cursor, int pageSize,
                                           std::optional<std::string> tag) -> QCoro::Task<Page> {
            // Recorded before the hold, so a test can count a request that has not been answered
            // yet.
            requests.push_back({featured, sortBy, cursor, pageSize, tag});
            if (holdRequests) {
                co_await qCoro(&gate, &Gate::opened);
            }
            // Decided only after the hold, so a test may choose the outcome while the request
            // waits. With failuresLeft at 1 the first request fails and the next succeeds; from -1
            // the count moves away from 0, so each request fails.
            if (failure && failuresLeft != 0) {
                --failuresLeft;
                std::rethrow_exception(failure);
            }
            // A copy: the fixture's page serves every request.
            Page answer = page;
            co_return answer;
        };
        environment.zerezozuDetail = [this](std::string id) -> QCoro::Task<ZerezozuDetail> {
            detailRequests.push_back(id);
            // Does not look at failuresLeft: while a failure is set, fetching a detail always
            // throws.
            if (failure) {
                std::rethrow_exception(failure);
            }
            co_return detail(id);
        };
        environment.saveZerezozu = [this](std::string id) -> QCoro::Task<void> {
            // Succeeds even while a failure is set, so a missing report means that the save never
            // got this far.
            saveReports.push_back(id);
            co_return;
        };
        environment.languageTag = std::move(language);
        return std::make_unique<WheelGalleryViewModel>(std::move(environment));
    }

    // A public decision with an id, two options and the tag "T". The saving test relies on the id
    // and the tag being there, since it checks that a copy drops both.
    ZerezozuDetail detail(const std::string &id) const {
        return ZerezozuDetail{
            .id = id,
            .icon = "🍜",
            .name = "Public " + id,
            .description = std::nullopt,
            .detail = ZerezozuCore::Zerezozu({.id = id,
                                              .icon = "🍜",
                                              .name = "Public " + id,
                                              .options = {ZerezozuCore::Option({.name = "A"}),
                                                          ZerezozuCore::Option({.name = "B"})},
                                              .tags = std::vector<std::string>{"T"}}),
            .language = "en",
            .state = ZerezozuState::published,
            .isFeatured = false,
            .saveCount = 0,
            .likeCount = 0,
            .isSaved = false,
            .isLiked = false,
            .publishedAt = now,
            .createdAt = now,
            .updatedAt = now,
            .shareLink = "https://s.example.com/decisions/" + id,
        };
    }

    // The page size is fixed at 20 whatever the list's length, so a short list does not by itself
    // mean the last page; hasMore says that.
    static Page pageOf(std::vector<ZerezozuListItem> list, std::optional<std::string> cursor,
                       bool hasMore) {
        return Page{
            .data = std::move(list),
            .pagination = {.nextCursor = std::move(cursor), .hasMore = hasMore, .pageSize = 20}};
    }

    TemporaryStorage storage;
    // Replaces the current time for the fixture's lifetime, so "120 seconds ago" stays exactly
    // that during a test.
    ZerezozuCore::ScopedNow clock{[] { return now; }};
    Page page = pageOf(items(0, 20), "c1", true);
    // Null means that requests succeed.
    std::exception_ptr failure;
    bool holdRequests = false;
    // How many list requests fail with `failure`; negative: all.
    int failuresLeft = -1;
    Gate gate;
    std::vector<Request> requests;
    std::vector<std::string> detailRequests;
    std::vector<std::string> saveReports;
};

} // namespace

// The cache is read under the rule of the hour: a fresh list is shown without asking, a stale
// or empty one is replaced by a new first page.
TEST_F(WheelGalleryTest, RefreshesOnlyAnEmptyOrStaleCache) {
    struct Case {
        double age;
        int cached;
        bool requests;
    };
    // The limit itself still counts as fresh: 3600 seconds asks for nothing, 3660 does. An empty
    // list asks at any age, even when it was stored just now.
    const Case cases[] = {
        {600, 5, false}, {3600, 5, false}, {3660, 5, true}, {0, 0, true}, {600, 0, true},
    };
    for (const Case &testCase : cases) {
        const auto gallery = makeGallery();
        // The cases share one record, so each starts from an empty one.
        requests.clear();
        gallery->setState(TabState{.decisions = items(100, testCase.cached),
                                   .cursor = "old",
                                   .hasMore = true,
                                   .cachedAt = now.addingTimeInterval(-testCase.age)},
                          WheelGalleryTab::featured);
        TaskAwait::await(gallery->loadZerezozus(false));
        EXPECT_EQ(requests.size(), testCase.requests ? 1u : 0u) << testCase.age;
        const TabState stored = gallery->state(WheelGalleryTab::featured);
        if (testCase.requests) {
            EXPECT_EQ(ids(stored.decisions), ids(items(0, 20)));
            // The cursor "old" must go with the rows it belonged to; kept, it would continue a
            // list that is no longer shown.
            EXPECT_EQ(stored.cursor, "c1");
            EXPECT_EQ(stored.cachedAt.timeIntervalSinceReferenceDate(),
                      now.timeIntervalSinceReferenceDate());
        } else {
            EXPECT_EQ(ids(stored.decisions), ids(items(100, testCase.cached)));
        }
        // The row model has to match the cache in both outcomes, also when nothing was asked for.
        EXPECT_EQ(gallery->rows()->count(), static_cast<int>(stored.decisions.size()));
        EXPECT_FALSE(gallery->isLoading());
    }
}

TEST_F(WheelGalleryTest, EachTabAsksForItsOwnList) {
    struct Case {
        WheelGalleryTab tab;
        std::optional<bool> featured;
        ZerezozuService::SortBy sortBy;
        std::string key;
    };
    // Only the featured tab filters; the other two leave the filter out and differ in their order
    // alone.
    const Case cases[] = {
        {WheelGalleryTab::featured, true, ZerezozuService::SortBy::popular, "featured"},
        {WheelGalleryTab::popular, std::nullopt, ZerezozuService::SortBy::popular, "popular"},
        {WheelGalleryTab::latest, std::nullopt, ZerezozuService::SortBy::latest, "latest"},
    };
    for (const Case &testCase : cases) {
        const auto gallery = makeGallery("zh-Hans");
        requests.clear();
        gallery->setSelectedTab(testCase.tab);
        TaskAwait::await(gallery->loadZerezozus(false));
        // Selecting a tab can start the load by itself, and the explicit load may then find a
        // fresh cache. The test therefore looks at the last request and does not count them.
        ASSERT_FALSE(requests.empty());
        const Request &request = requests.back();
        EXPECT_EQ(request.featured, testCase.featured);
        EXPECT_EQ(request.sortBy, testCase.sortBy);
        // A first page is asked for without a cursor.
        EXPECT_FALSE(request.cursor);
        EXPECT_EQ(request.pageSize, 20);
        EXPECT_EQ(request.language, "zh-Hans");
        EXPECT_EQ(cacheKey(testCase.tab), "com.larkfen.zerezozu.cache.gallery." + testCase.key);
        EXPECT_TRUE(Platform::UserDefaults::standard().data(cacheKey(testCase.tab)).has_value());
    }
    // English sends no language.
    const auto english = makeGallery("en");
    // The loop filled this tab's cache, which is still fresh; without emptying it the load would
    // make no request to look at.
    english->setState(TabState{}, WheelGalleryTab::featured);
    requests.clear();
    TaskAwait::await(english->loadZerezozus(false));
    EXPECT_FALSE(requests.at(0).language);
}

TEST_F(WheelGalleryTest, TheNextPageAppendsAfterTheCursor) {
    const auto gallery = makeGallery();
    // Two minutes old, so that the stamp checked below differs from the current time.
    const Date loaded = now.addingTimeInterval(-120);
    gallery->setState(TabState{items(0, 20), "c1", true, loaded}, WheelGalleryTab::featured);
    page = pageOf(items(20, 20), std::nullopt, false);
    // The argument true asks for the page after the cursor, false for a refresh under the age
    // rule.
    TaskAwait::await(gallery->loadZerezozus(true));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].cursor, "c1");
    const TabState stored = gallery->state(WheelGalleryTab::featured);
    EXPECT_EQ(ids(stored.decisions), ids(items(0, 40)));
    EXPECT_FALSE(stored.cursor);
    EXPECT_FALSE(stored.hasMore);
    // Appending keeps the first page's stamp. If it were renewed, scrolling would keep pushing
    // back the moment when the list counts as stale.
    EXPECT_EQ(stored.cachedAt.timeIntervalSinceReferenceDate(),
              loaded.timeIntervalSinceReferenceDate());
    EXPECT_EQ(gallery->rows()->count(), 40);

    // No cursor, or no more pages: nothing is asked for.
    TaskAwait::await(gallery->loadZerezozus(true));
    // The call before this had no cursor and no more pages. This state has a cursor again, so
    // hasMore being false is enough on its own to stop the request.
    gallery->setState(TabState{items(0, 20), "c2", false, loaded}, WheelGalleryTab::featured);
    TaskAwait::await(gallery->loadZerezozus(true));
    // Still the one request from the start, so neither of the two later calls reached the backend.
    EXPECT_EQ(requests.size(), 1u);
}

TEST_F(WheelGalleryTest, TheLastRowsAskForTheNextPage) {
    const auto gallery = makeGallery();
    gallery->setState(TabState{items(0, 20), "c", true, now}, WheelGalleryTab::featured);
    // With 20 rows the last three ask: index 16 does not, 17 to 19 do. The next page is thus
    // requested shortly before the end comes into view.
    for (const auto &[index, asks] :
         {std::pair{16, false}, std::pair{17, true}, std::pair{18, true}, std::pair{19, true}}) {
        EXPECT_EQ(gallery->shouldLoadMore("P" + std::to_string(index)), asks) << index;
    }
    EXPECT_FALSE(gallery->shouldLoadMore("unknown"));
    // Two rows with one id: the first decides.
    std::vector<ZerezozuListItem> doubled = items(0, 20);
    // P0 now stands at index 0 and at index 19. The lookup stops at the first, which is far from
    // the end, so the second row does not ask although its position would.
    doubled[19].id = "P0";
    gallery->setState(TabState{doubled, "c", true, now}, WheelGalleryTab::featured);
    EXPECT_FALSE(gallery->shouldLoadMore("P0"));
    // A list shorter than three rows does not ask from each row: of two rows only the last one
    // does.
    gallery->setState(TabState{items(0, 2), "c", true, now}, WheelGalleryTab::featured);
    EXPECT_FALSE(gallery->shouldLoadMore("P0"));
    EXPECT_TRUE(gallery->shouldLoadMore("P1"));
    // Without more pages even the last row stays quiet.
    gallery->setState(TabState{items(0, 20), "c", false, now}, WheelGalleryTab::featured);
    EXPECT_FALSE(gallery->shouldLoadMore("P19"));
    // An empty list has no row to find, so the answer is no although more pages are promised.
    gallery->setState(TabState{{}, "c", true, now}, WheelGalleryTab::featured);
    EXPECT_FALSE(gallery->shouldLoadMore("P0"));
}

// The cache's own form: camelCase keys, dates as seconds since 2001, no cursor key when there
// is none; a value that does not read is no cache and the next refresh overwrites it.
TEST_F(WheelGalleryTest, TheCacheKeepsItsFormAndSurvivesABadValue) {
    const auto gallery = makeGallery();
    gallery->setState(TabState{items(0, 1), std::nullopt, false, now}, WheelGalleryTab::latest);
    const auto stored = Platform::UserDefaults::standard().data(cacheKey(WheelGalleryTab::latest));
    ASSERT_TRUE(stored);
    // The cache is read as raw bytes and parsed here, so the test sees the stored form and not
    // what the model makes of it.
    const auto json = nlohmann::ordered_json::parse(std::string(stored->begin(), stored->end()));
    EXPECT_FALSE(json.contains("cursor"));
    EXPECT_EQ(json.at("hasMore"), false);
    EXPECT_TRUE(json.at("cachedAt").is_number());
    EXPECT_EQ(json.at("cachedAt").get<double>(), now.timeIntervalSinceReferenceDate());
    // The rows inside use snake_case keys such as created_at, while the state around them uses
    // cachedAt and hasMore. Renaming either would make caches already stored unreadable.
    EXPECT_TRUE(json.at("decisions").at(0).at("created_at").is_number());

    // Only the stamp's type is changed and the rows stay valid, which shows that one bad field
    // discards the whole value.
    nlohmann::ordered_json bad = json;
    bad["cachedAt"] = "yesterday";
    const std::string text = bad.dump();
    // Written straight to the defaults, because the model itself would only store a well-formed
    // state.
    Platform::UserDefaults::standard().set(
        cacheKey(WheelGalleryTab::featured),
        Platform::DefaultsValue(Platform::DefaultsValue::Bytes(text.begin(), text.end())));
    EXPECT_TRUE(gallery->state(WheelGalleryTab::featured).decisions.empty());
    // An unreadable cache counts as empty, so this refresh asks although no age can be read.
    TaskAwait::await(gallery->loadZerezozus(false));
    EXPECT_EQ(gallery->state(WheelGalleryTab::featured).decisions.size(), 20u);
}

// A failed refresh keeps the cached rows and shows the error; the flag is let go either way,
// a cancelled load ends quietly.
TEST_F(WheelGalleryTest, AFailedRefreshKeepsTheCache) {
    const auto gallery = makeGallery();
    // Two hours old and so past the limit; a fresh list would not be asked for and could not fail.
    gallery->setState(TabState{items(0, 5), "c", true, now.addingTimeInterval(-7200)},
                      WheelGalleryTab::featured);
    // failuresLeft is still -1, so both loads below fail.
    failure =
        std::make_exception_ptr(ZerezozuError(ZerezozuError::ErrorCode::internalError, "boom"));
    TaskAwait::await(gallery->loadZerezozus(false));
    EXPECT_EQ(ids(gallery->state(WheelGalleryTab::featured).decisions), ids(items(0, 5)));
    EXPECT_FALSE(gallery->errorMessage().isEmpty());
    // The error is shown although five rows are still in the cache.
    EXPECT_EQ(gallery->overlay(), QStringLiteral("error"));
    EXPECT_FALSE(gallery->isLoading());
    // The next page fails the same way and keeps the message.
    TaskAwait::await(gallery->loadZerezozus(true));
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_FALSE(gallery->isLoading());

    const auto quiet = makeGallery();
    failure = std::make_exception_ptr(NetworkError(NetworkError::Kind::cancelled, "cancelled"));
    // Written through the first model and read by the second, which works because both use the
    // same cache. The empty list makes the second model ask.
    gallery->setState(TabState{}, WheelGalleryTab::popular);
    quiet->setSelectedTab(WheelGalleryTab::popular);
    TaskAwait::await(quiet->loadZerezozus(false));
    EXPECT_TRUE(quiet->errorMessage().isEmpty());
    EXPECT_FALSE(quiet->isLoading());
    // A cancelled request leaves no message, so the tab falls back to the plain empty state and
    // not to an error.
    EXPECT_EQ(quiet->overlay(), QStringLiteral("empty"));
}

// A load that ends after the user switched tabs is stored under its own tab, lets the flag go,
// and the tab now shown gets the refresh it was refused meanwhile.
TEST_F(WheelGalleryTest, ALoadThatEndsAfterATabSwitchReleasesTheFlag) {
    // Runs once with the first request succeeding and once with it failing, since the loading flag
    // has to be released on both paths.
    for (const bool fails : {false, true}) {
        const auto gallery = makeGallery();
        // Storage lasts through both turns, and the first one fills two tabs. Without this the
        // second turn would find fresh rows and start no load.
        for (const WheelGalleryTab tab : allWheelGalleryTabs) {
            gallery->setState(TabState{}, tab);
        }
        requests.clear();
        // Set before the start, so that the first request stops at the gate and the load is still
        // running when the tab changes.
        holdRequests = true;
        failure =
            fails ? std::make_exception_ptr(ZerezozuError(ZerezozuError::ErrorCode::unknown, "x"))
                  : nullptr;
        gallery->start();
        ASSERT_TRUE(gallery->isLoading());
        EXPECT_EQ(gallery->overlay(), QStringLiteral("loading"));
        gallery->setSelectedTab(WheelGalleryTab::latest);
        EXPECT_EQ(requests.size(), 1u) << "refused while the first runs";
        // Lowered before the gate opens. The first request is already waiting, but the follow-up
        // for the new tab checks this flag afresh and would otherwise wait for a second opening.
        holdRequests = false;
        // In the failing turn 1 is used up by the held request, so the follow-up for the new tab
        // gets the page. In the other turn there is no failure to throw.
        failuresLeft = fails ? 1 : 0;
        gate.open();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !gallery->isLoading(); }, 2000));
        // One request for the tab that was left and one for the tab now shown.
        EXPECT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests.back().sortBy, ZerezozuService::SortBy::latest);
        EXPECT_EQ(gallery->state(WheelGalleryTab::latest).decisions.size(), 20u);
        // The held answer belongs to the featured tab: 20 rows when it succeeds, none when it
        // fails, and in neither case does it touch the latest tab.
        EXPECT_EQ(gallery->state(WheelGalleryTab::featured).decisions.size(), fails ? 0u : 20u);
        // The failure of a tab no longer shown must not leave its message over the new one.
        EXPECT_TRUE(gallery->errorMessage().isEmpty());
    }
}

TEST_F(WheelGalleryTest, RowsShowTrimmedDescriptionsAndCounts) {
    // The subtitles are translated texts with plural forms, so the language is fixed before they
    // are compared.
    Translations::install(QLocale(QLocale::English));
    struct Case {
        std::optional<std::int64_t> optionCount;
        std::int64_t saveCount;
        QString subtitle;
    };
    // An unknown option count is left out, but a known 0 is shown as "0 options". Saves are the
    // other way round: 0 is left out. With both parts a middle dot joins them, and with neither
    // the subtitle is empty.
    const Case cases[] = {
        {7, 0, QStringLiteral("7 options")},
        {std::nullopt, 3, QStringLiteral("3 saves")},
        {1, 1, QStringLiteral("1 option \u00B7 1 save")},
        {0, 0, QStringLiteral("0 options")},
        {std::nullopt, 0, QString()},
    };
    for (const Case &testCase : cases) {
        ZerezozuListItem entry = item("X");
        entry.optionCount = testCase.optionCount;
        entry.saveCount = testCase.saveCount;
        EXPECT_EQ(WheelGalleryListModel::subtitle(entry), testCase.subtitle);
    }
    ZerezozuListItem entry = item("X");
    // Nothing but blanks trims to an empty description, the same as having none.
    entry.description = " \n ";
    EXPECT_EQ(WheelGalleryListModel::description(entry), QString());
    entry.description = "  Pick lunch \n";
    EXPECT_EQ(WheelGalleryListModel::description(entry), QStringLiteral("Pick lunch"));
    WheelGalleryListModel model;
    model.setItems({entry});
    // The entry has no icon, so the model has to supply the default one.
    EXPECT_EQ(model.data(model.index(0), WheelGalleryListModel::IconRole).toString(),
              QString::fromStdString(std::string(ZerezozuCore::Zerezozu::defaultIcon)));
    Translations::remove();
}

// A row's link reaches the preview, whose share button hands it to the desktop, only when it is
// a web address: a "file:" link from the server would be opened or attached to a mail.
TEST_F(WheelGalleryTest, APreviewGetsTheRowsLinkOnlyWhenItIsAWebAddress) {
    // Plain http is kept for the loopback address but dropped for another host, so L1 passes and
    // L3 does not although both are well-formed. Other schemes and text that is no address are
    // dropped too.
    const std::pair<std::string, bool> links[] = {
        {"https://s.example.com/decisions/L0", true},
        {"http://127.0.0.1:8080/decisions/L1", true},
        {"file:///home/u/.ssh/id_rsa", false},
        {"http://s.example.com/decisions/L3", false},
        {"javascript:alert(1)", false},
        {"not a link", false},
    };
    std::vector<ZerezozuListItem> rows;
    for (std::size_t index = 0; index < std::size(links); ++index) {
        // The id carries the position, so each preview below can be matched with its link.
        rows.push_back(item("L" + std::to_string(index)));
        rows.back().shareLink = links[index].first;
    }
    const auto gallery = makeGallery();
    gallery->setState(
        TabState{.decisions = rows, .cursor = std::nullopt, .hasMore = false, .cachedAt = now},
        WheelGalleryTab::featured);
    // The state is stamped with the current time and is not empty, so this only fills the rows
    // from the cache and asks for nothing.
    TaskAwait::await(gallery->loadZerezozus(false));
    ASSERT_EQ(gallery->rows()->count(), static_cast<int>(rows.size()));
    QSignalSpy previewed(gallery.get(), &WheelGalleryViewModel::previewRequested);
    for (std::size_t index = 0; index < std::size(links); ++index) {
        const auto &[link, kept] = links[index];
        SCOPED_TRACE(link);
        TaskAwait::await(gallery->showPreview(rows[index].id));
        // A dropped link does not stop the preview; each call still requests exactly one.
        ASSERT_EQ(previewed.count(), static_cast<int>(index) + 1);
        // The signal's second argument is the link, and an empty URL stands for a dropped one.
        EXPECT_EQ(previewed.at(static_cast<int>(index)).at(1).toUrl(),
                  kept ? QUrl(QString::fromStdString(link)) : QUrl());
    }
}

namespace {

// A store of its own over the test's storage.
struct TestStore {
    // The members are initialised before this body runs, so the scheduler and the ports exist when
    // the store receives them.
    TestStore() {
        ZerezozuStore::Environment environment;
        environment.widgetReloader = ports;
        environment.scheduler = &scheduler;
        store = std::make_unique<ZerezozuStore>(
            "zerezozu-store.json", ZerezozuStoreReducer([] { return Date::now(); }),
            std::make_unique<DefaultZerezozuStoreEffectExecutor>(
                RecordingZerezozuStorePorts::dependencies(ports)),
            std::move(environment));
    }
    // Finishes writes and scheduled work while the store and the scheduler are both alive.
    ~TestStore() {
        store->waitForPendingWrites();
        scheduler.runUntilIdle();
    }
    // Declared before the store, which keeps its address, and therefore destroyed after it.
    ZerezozuCore::VirtualScheduler scheduler;
    std::shared_ptr<RecordingZerezozuStorePorts> ports =
        std::make_shared<RecordingZerezozuStorePorts>();
    std::unique_ptr<ZerezozuStore> store;
};

} // namespace

// Saving from the gallery or the preview adds a copy (new id, no tags) that becomes the key
// decision, and counts the save of the public decision; two saves are two copies.
TEST_F(WheelGalleryTest, SavingAddsACopyAndReportsThePublicDecision) {
    TestStore test;
    const auto gallery = makeGallery();
    gallery->setZerezozuStore(test.store.get());
    TaskAwait::await(gallery->saveCopy("PUB1"));
    TaskAwait::await(gallery->saveCopy("PUB1"));

    ZerezozuPreviewViewModel::Environment environment;
    // The prefix tells the preview's report from the gallery's, as both go into one list.
    environment.saveZerezozu = [this](std::string id) -> QCoro::Task<void> {
        saveReports.push_back("preview " + id);
        co_return;
    };
    ZerezozuPreviewViewModel preview(environment);
    preview.setZerezozuStore(test.store.get());
    // The decision is handed over with its public id and tag, so the copy has something to drop.
    preview.setZerezozu(detail("PUB2").detail);
    QSignalSpy closed(&preview, &ZerezozuPreviewViewModel::closeRequested);
    preview.save();
    // Counted before any event is processed: the preview asks to close at once and does not wait
    // for the report.
    EXPECT_EQ(closed.count(), 1);
    // Saving from the preview returns no task to wait for, so the event loop gets a moment to
    // finish the report.
    QTest::qWait(10);

    const auto &decisions = test.store->userData().zerezozuList();
    ASSERT_EQ(decisions.size(), 3u);
    for (const auto &saved : decisions) {
        // A search limited to position 0 returns 0 only for an id that starts with "PUB", so this
        // says that no copy kept its public id.
        EXPECT_NE(saved.id().rfind("PUB", 0), 0u);
        EXPECT_TRUE(!saved.tags().has_value() || saved.tags()->empty());
        EXPECT_EQ(saved.options().size(), 2u);
    }
    EXPECT_NE(decisions[0].id(), decisions[1].id());
    // Each save selects its own copy, so after three of them the last one is the key decision.
    EXPECT_EQ(test.store->userData().selectedZerezozuID(), decisions.back().id());
    EXPECT_EQ(decisions.back().name(), "Public PUB2");
    EXPECT_EQ(saveReports, (std::vector<std::string>{"PUB1", "PUB1", "preview PUB2"}));

    // A detail that cannot be fetched saves nothing and reaches the button.
    failure = std::make_exception_ptr(ZerezozuError(ZerezozuError::ErrorCode::notFound, "gone"));
    // The exception passes through the task to whoever awaits it, which is how a caller learns
    // that the save failed.
    EXPECT_THROW(TaskAwait::await(gallery->saveCopy("PUB3")), ZerezozuError);
    // Still three: the detail is fetched before anything is added, so a failed fetch leaves no
    // half-made copy.
    EXPECT_EQ(test.store->userData().zerezozuList().size(), 3u);
}

// A gallery entry is shown at once, with a share button only when it has a link.
TEST(ZerezozuPreview, AGalleryEntryIsShownWithoutLoading) {
    for (const bool withLink : {true, false}) {
        // Made with a default environment, as nothing has to be fetched for a decision that is
        // handed over.
        ZerezozuPreviewViewModel preview;
        if (withLink) {
            preview.setUrl(QUrl(QStringLiteral("https://s.example.com/decisions/A")));
        }
        preview.setZerezozu(ZerezozuCore::Zerezozu(
            {.name = "Lunch", .options = {ZerezozuCore::Option({.name = "A"})}}));
        EXPECT_TRUE(preview.isLoaded());
        EXPECT_EQ(preview.canShare(), withLink);
        // Loading again must not put a preview that already has its decision back into the loading
        // state.
        preview.load();
        EXPECT_TRUE(preview.isLoaded());
    }
}

#include "WheelGalleryTests.moc"
