/*
 * Exercises a notification centre that keeps its authorisation, categories and pending requests in
 * a JSON file and shows requests when they fall due. Its operations answer through callbacks, so a
 * small wrapper turns them into plain calls that wait for the answer. Time is virtual and the home
 * folder temporary, which lets tests cross 48 hours at once and play a relaunch by destroying one
 * centre and making another over the same file. A recording presenter, shared by the centres of a
 * test, shows what was delivered, in which order and on which thread.
 */
#include "Platform/Notifications/DesktopNotificationCenter.h"
#include "Platform/Notifications/NotificationCenterState.h"
#include "tests/Platform/Notifications/NotificationTestSupport.h"
#include "tests/Support/FileText.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace Platform::Notifications;
using NotificationTestSupport::VirtualTime;

namespace {

// Remembers what was shown, and on which thread.
class RecordingPresenter final : public NotificationPresenter {
public:
    void present(const NotificationRequest &request) override {
        shown.push_back(request.identifier);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> shown;
    std::vector<std::thread::id> threads;
};

// The interval is in seconds from the moment the request is added. The title is built from
// result.identifier because the parameter has been moved from by then.
NotificationRequest request(std::string identifier, double interval, bool repeats = false) {
    NotificationRequest result;
    result.identifier = std::move(identifier);
    result.content.title = "Title of " + result.identifier;
    result.content.body = "Body";
    result.content.categoryIdentifier = "reminder";
    result.content.userInfo["type"] = "reminder";
    result.trigger = {interval, repeats};
    return result;
}

// The centre's operations, waited for.
struct Sync {
    // The callbacks below write into local variables by reference, so each method has to wait
    // until the centre is idle before it returns; a later callback would write to a variable that
    // is gone.
    DesktopNotificationCenter &center;

    bool authorize(bool provisional = true) {
        AuthorizationOptions options;
        options.alert = true;
        options.provisional = provisional;
        bool granted = false;
        center.requestAuthorization(options, [&](bool answer, const auto &) { granted = answer; });
        center.waitUntilIdle();
        return granted;
    }
    AuthorizationStatus status() {
        // Also what a caller would see if the callback did not run, so tests that expect this
        // value cannot tell the two apart.
        AuthorizationStatus status = AuthorizationStatus::notDetermined;
        center.getNotificationSettings(
            [&](const NotificationSettings &settings) { status = settings.authorizationStatus; });
        center.waitUntilIdle();
        return status;
    }
    // An empty result means the request was accepted; otherwise it holds the reason for the
    // refusal.
    std::optional<NotificationError> add(NotificationRequest added) {
        std::optional<NotificationError> error;
        center.add(std::move(added),
                   [&](const std::optional<NotificationError> &answer) { error = answer; });
        center.waitUntilIdle();
        return error;
    }
    std::vector<std::string> pending() {
        std::vector<std::string> identifiers;
        center.getPendingNotificationRequests([&](const std::vector<NotificationRequest> &found) {
            for (const NotificationRequest &entry : found) {
                identifiers.push_back(entry.identifier);
            }
        });
        center.waitUntilIdle();
        return identifiers;
    }
    std::vector<NotificationCategory> categories() {
        std::vector<NotificationCategory> found;
        center.getNotificationCategories(
            [&](const std::vector<NotificationCategory> &answer) { found = answer; });
        center.waitUntilIdle();
        return found;
    }
};

class DesktopNotificationCenterTest : public ::testing::Test {
protected:
    // Each call opens the same state file and presenter, so a second centre continues where the
    // first left off and adds to the same list of shown requests.
    std::unique_ptr<DesktopNotificationCenter> makeCenter() {
        return std::make_unique<DesktopNotificationCenter>(
            DesktopNotificationCenter::defaultStateFile(), presenter);
    }
    // Runs what falls due, then lets the centre finish what that started.
    void advance(DesktopNotificationCenter &center, double seconds) {
        // Moving the time makes requests due; settling then lets the centre finish the delivery,
        // so the presenter and the file can be checked straight afterwards.
        time.advance(seconds);
        NotificationTestSupport::settle(center, time);
    }

    TemporaryHome home;
    VirtualTime time;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    // Initialised from home, so it has to be declared after it.
    std::filesystem::path stateFile = home.path() / "Library" / "Notifications.json";
};

} // namespace

TEST_F(DesktopNotificationCenterTest, EverythingIsKeptInTheInstallationsFileAcrossLaunches) {
    {
        const auto center = makeCenter();
        Sync sync{*center};
        EXPECT_EQ(sync.status(), AuthorizationStatus::notDetermined);
        EXPECT_TRUE(sync.authorize());
        EXPECT_EQ(sync.add(request("later", 100)), std::nullopt);
        EXPECT_EQ(sync.add(request("sooner", 50)), std::nullopt);
        // The name "reminder" comes twice: the later entry replaces the earlier one but keeps its
        // place, so "reminder" with "snooze" is expected before "other".
        center->setNotificationCategories(
            {{"reminder", {}, {}}, {"other", {"open"}, {}}, {"reminder", {"snooze"}, {}}});
        // This setter has no callback to wait for, so the test waits explicitly before the block
        // destroys the centre.
        center->waitUntilIdle();
    }

    ASSERT_TRUE(std::filesystem::exists(stateFile));
    struct stat info {};
    ASSERT_EQ(::stat(stateFile.c_str(), &info), 0);
    // The mask leaves the permission bits alone, so the file type in st_mode does not disturb the
    // comparison.
    EXPECT_EQ(info.st_mode & 0777, 0600U) << "the file is the user's own";
    const std::string text = readFile(stateFile);
    EXPECT_NE(text.find(R"("authorizationStatus": "provisional")"), std::string::npos) << text;
    // The request "later" was added at 12:00:00 with 100 seconds to go. The file keeps that as an
    // absolute moment, which lets it survive a restart.
    EXPECT_NE(text.find(R"("fireDate": "2024-05-01T12:01:40.000Z")"), std::string::npos) << text;

    const auto reopened = makeCenter();
    Sync sync{*reopened};
    EXPECT_EQ(sync.status(), AuthorizationStatus::provisional);
    // The requests come back as they were added, not by due time: "sooner" falls due first and is
    // still listed second.
    EXPECT_EQ(sync.pending(), (std::vector<std::string>{"later", "sooner"}));
    EXPECT_EQ(sync.categories(), (std::vector<NotificationCategory>{{"reminder", {"snooze"}, {}},
                                                                    {"other", {"open"}, {}}}));
    std::vector<NotificationRequest> requests;
    reopened->getPendingNotificationRequests(
        [&](const std::vector<NotificationRequest> &found) { requests = found; });
    reopened->waitUntilIdle();
    ASSERT_EQ(requests.size(), 2U);
    // Compares the whole request: the trigger still says 100 seconds even though the file also
    // holds a fixed date.
    EXPECT_EQ(requests.front(), request("later", 100)) << "content and trigger as added";
}

// Two spins an hour apart: the reminder counts from the second.
TEST_F(DesktopNotificationCenterTest, AddingAnIdentifierAgainReplacesItAndItsTime) {
    const auto center = makeCenter();
    Sync sync{*center};
    sync.authorize();
    sync.add(request("48h", 172800));
    advance(*center, 3600);
    // Added at second 3600, so the new due time is 3600 + 172800 = 176400 and the earlier one,
    // 172800, must no longer count.
    sync.add(request("48h", 172800));
    EXPECT_EQ(sync.pending(), std::vector<std::string>{"48h"});

    // Brings the time to second 172800, when the first request would have been due.
    advance(*center, 172800 - 3600);
    EXPECT_TRUE(presenter->shown.empty()) << "48 hours after the first add is too early";

    advance(*center, 3600);
    EXPECT_EQ(presenter->shown, std::vector<std::string>{"48h"});
    EXPECT_TRUE(sync.pending().empty()) << "delivered, so no longer pending";
    // The identifier is searched for with its quotes, as it would stand in the JSON, so delivery
    // must have removed the request from the file as well.
    EXPECT_EQ(readFile(stateFile).find("\"48h\""), std::string::npos);
}

TEST_F(DesktopNotificationCenterTest, DueRequestsAreShownOnTheMainThreadAndRepeatingOnesStay) {
    const auto center = makeCenter();
    Sync sync{*center};
    sync.authorize();
    sync.add(request("every minute", 60, true));
    sync.add(request("once", 90));

    // The steps reach seconds 60, 90 and 120: first the repeating request, then the single one,
    // then the repeating one again, which is due 60 seconds after its last time.
    advance(*center, 60);
    EXPECT_EQ(presenter->shown, std::vector<std::string>{"every minute"});
    advance(*center, 30);
    EXPECT_EQ(presenter->shown, (std::vector<std::string>{"every minute", "once"}));
    advance(*center, 30);
    EXPECT_EQ(presenter->shown, (std::vector<std::string>{"every minute", "once", "every minute"}));
    EXPECT_EQ(sync.pending(), std::vector<std::string>{"every minute"});
    for (const std::thread::id thread : presenter->threads) {
        // The test body runs on the main thread, so its own id is the one to expect.
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(DesktopNotificationCenterTest,
       ARequestThatFellDueWhileTheAppWasClosedIsShownAtTheNextStart) {
    {
        const auto center = makeCenter();
        Sync sync{*center};
        sync.authorize();
        sync.add(request("missed", 60));
    }
    // No centre exists at this point, so the time is moved directly; the fixture's advance would
    // need one to settle.
    time.advance(600); // the app is not running
    EXPECT_TRUE(presenter->shown.empty());

    const auto center = makeCenter();
    // Starting at second 600, the centre finds the request 540 seconds overdue and has to show it
    // instead of dropping it.
    NotificationTestSupport::settle(*center, time);
    EXPECT_EQ(presenter->shown, std::vector<std::string>{"missed"});
}

TEST_F(DesktopNotificationCenterTest, RemovingDropsOnlyTheNamedRequests) {
    const auto center = makeCenter();
    Sync sync{*center};
    sync.authorize();
    for (const char *identifier : {"a", "b", "c"}) {
        sync.add(request(identifier, 600));
    }
    // The names are given out of order and one is unknown, which must not keep the others from
    // being removed. There is no callback here; the query that follows already sees the result.
    center->removePendingNotificationRequests({"c", "unknown", "a"});
    EXPECT_EQ(sync.pending(), std::vector<std::string>{"b"});

    // Removed means never shown.
    advance(*center, 600);
    // The three requests were due at the same second, so this is the moment when a removed one
    // would show up.
    EXPECT_EQ(presenter->shown, std::vector<std::string>{"b"});
}

TEST_F(DesktopNotificationCenterTest, RequestsTheCentreCannotTakeAreRefusedWithAReason) {
    const auto center = makeCenter();
    Sync sync{*center};
    // Asked before authorisation with an otherwise valid request, so the missing permission is the
    // reason for the refusal.
    EXPECT_TRUE(sync.add(request("too early", 60))) << "not authorised yet";

    // From here on permission is given, so each refusal below comes from the request itself.
    sync.authorize();
    struct Case {
        const char *name;
        NotificationRequest refused;
    };
    // NaN needs a case of its own because comparisons such as "not above zero" are false for it
    // and would let it through. A repeating interval of 30 seconds is refused, while 60 is
    // accepted in the test of repeating requests above.
    const Case cases[] = {
        {"no identifier", request("", 60)},
        {"zero interval", request("zero", 0)},
        {"negative interval", request("negative", -5)},
        {"not a number", request("nan", std::nan(""))},
        {"repeating faster than once a minute", request("fast", 30, true)},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::optional<NotificationError> error = sync.add(testCase.refused);
        ASSERT_TRUE(error);
        EXPECT_NE(std::string(error->what()), "");
    }
    // A refusal must leave nothing behind in the pending list.
    EXPECT_TRUE(sync.pending().empty());
}

TEST_F(DesktopNotificationCenterTest, ADenialWrittenIntoTheFileStays) {
    // Written before the centre is made, so that the centre starts from this state. The other keys
    // are left out, which must not make the file count as broken.
    writeFile(stateFile, R"({"authorizationStatus": "denied"})");
    const auto center = makeCenter();
    Sync sync{*center};

    // Asking again does not lift the denial: the answer is false and the status read next is
    // unchanged.
    EXPECT_FALSE(sync.authorize());
    EXPECT_EQ(sync.status(), AuthorizationStatus::denied);
    const std::optional<NotificationError> error = sync.add(request("reminder", 60));
    ASSERT_TRUE(error);
    EXPECT_STREQ(error->what(), "Notifications are not allowed for this application");
}

// Authorisation can rise from provisional to full but does not fall back, so the third request is
// granted and leaves the status as it was.
TEST_F(DesktopNotificationCenterTest, AskingForMoreThanProvisionalGrantsFullAuthorisation) {
    const auto center = makeCenter();
    Sync sync{*center};
    EXPECT_TRUE(sync.authorize(true));
    EXPECT_EQ(sync.status(), AuthorizationStatus::provisional);
    EXPECT_TRUE(sync.authorize(false));
    EXPECT_EQ(sync.status(), AuthorizationStatus::authorized);
    EXPECT_TRUE(sync.authorize(true)) << "and asking for provisional again takes nothing away";
    EXPECT_EQ(sync.status(), AuthorizationStatus::authorized);
}

TEST_F(DesktopNotificationCenterTest, AnUnreadableFileIsSetAsideAndTheCentreStartsAfresh) {
    // Broken in two ways: the status is not one the centre knows, and the text ends inside an
    // array.
    const std::string broken = R"({"authorizationStatus": "maybe", "pending": [)";
    writeFile(stateFile, broken);

    const auto center = makeCenter();
    Sync sync{*center};
    EXPECT_EQ(sync.status(), AuthorizationStatus::notDetermined);
    EXPECT_TRUE(sync.pending().empty());

    std::vector<std::filesystem::path> setAside;
    // The part of the name after "corrupt-" is not fixed, so the folder is searched for the
    // prefix.
    for (const auto &entry : std::filesystem::directory_iterator(stateFile.parent_path())) {
        // rfind with position 0 can match at the start of the name alone, which makes it a test
        // for a prefix.
        if (entry.path().filename().string().rfind("Notifications.json.corrupt-", 0) == 0) {
            setAside.push_back(entry.path());
        }
    }
    ASSERT_EQ(setAside.size(), 1U);
    // The old content has to be kept byte for byte, so nothing is lost when the centre begins with
    // an empty state.
    EXPECT_EQ(readFile(setAside.front()), broken);
}
