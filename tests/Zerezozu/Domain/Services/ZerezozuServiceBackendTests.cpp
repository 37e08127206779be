/*
 * Runs the client against a live local backend, so that requests, replies and refusals are checked
 * with a server that keeps state. Each test gets a backend of its own from the fixture, signs in
 * the users it needs and then reads back through one client what another client changed. The steps
 * within a test build on each other: a decision has to be shared before it can be approved, and
 * approved before it is expected in the gallery. The last test goes through the preview's view
 * model instead of calling the save directly.
 */
#include "ServiceTestSupport.h"
#include "Zerezozu/Domain/Services/NetworkError.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Domain/Store/URL+Zerezozu.h"
#include "Zerezozu/Domain/Store/Zerezozu+Load.h"
#include "Zerezozu/Interface/UI/Preview/ZerezozuPreviewViewModel.h"
#include "tests/Support/Eventually.h"

#include <gtest/gtest.h>

using namespace ServiceTest;
using ZerezozuCore::Json;
using Code = ZerezozuError::ErrorCode;

namespace {

// The client against a wheelwise-backend of its own, with "apple:mod" as its one moderator.
class ZerezozuServiceBackendTest : public ::testing::Test {
protected:
    // The moderator is named by provider and subject, so signedIn("mod") gets moderator rights
    // through its default provider, apple; "mod" signed in through google would be a different
    // identity.
    ZerezozuServiceBackendTest()
        : backend({"--moderator", "apple:mod"}) {}

    // What the provider of `type` hands the app once `subject` approves.
    Json authInfo(AuthType type, const std::string &subject) const {
        return Json::parse(backend.authInfoJSON(std::string(rawValue(type)), subject));
    }

    // A client signed in as `subject`.
    std::shared_ptr<ZerezozuService> signedIn(const std::string &subject,
                                              AuthType type = AuthType::apple) {
        auto service = client();
        const User user = await(service->login(type, authInfo(type, subject), Region::global));
        // The lambda holds its own copy of the session, since the user is gone when this function
        // returns. It keeps handing out that session after a logout, which the tests use to show
        // that the server refuses an ended one.
        service->sessionIDProvider = [session = user.sessionID] {
            return std::optional<std::string>(session);
        };
        return service;
    }
    std::shared_ptr<ZerezozuService> client() const {
        const QString base = QString::fromStdString(backend.baseURL());
        return makeService(base, base);
    }

    // The tag is there to be lost: the first test expects the shared copy to come back without
    // tags.
    static ZerezozuCore::Zerezozu decision(const std::string &name) {
        return ZerezozuCore::Zerezozu({.name = name,
                                       .options = {ZerezozuCore::Option({.name = "Yes"}),
                                                   ZerezozuCore::Option({.name = "No"})},
                                       .tags = std::vector<std::string>{"T"},
                                       .language = std::string("en")});
    }

    // None means that the call succeeded. An exception of another type, such as a NetworkError, is
    // not caught here and fails the test instead of passing for a missing code.
    template<class Call>
    static std::optional<Code> codeOf(Call call) {
        const auto error = errorOf<ZerezozuError>(call);
        return error ? std::optional<Code>(error->code()) : std::nullopt;
    }

    LocalBackend backend;
};

} // namespace

TEST_F(ZerezozuServiceBackendTest, EveryOperationWorksAgainstTheRealServer) {
    const auto alice = signedIn("alice");
    const auto moderator = signedIn("mod");

    const Auth google =
        await(alice->addAuthentication(AuthType::google, authInfo(AuthType::google, "alice-g")));
    EXPECT_EQ(google.type, AuthType::google);

    const ZerezozuCore::Zerezozu local = decision("Picnic?");
    const ZerezozuDetail shared =
        await(alice->createSharedZerezozu(local, ZerezozuShareType::publication));
    EXPECT_EQ(shared.state, ZerezozuState::pending);
    EXPECT_EQ(shared.detail.name(), "Picnic?");
    // Sharing gives the decision a new id, so later steps must use the server's id and not the
    // local one.
    EXPECT_NE(shared.detail.id(), local.id());
    EXPECT_FALSE(shared.detail.tags());
    EXPECT_TRUE(URL::isZerezozuLink(QUrl(QString::fromStdString(shared.shareLink))));

    const AdminZerezozuDetail approved = await(moderator->approveZerezozu(shared.id));
    EXPECT_EQ(approved.state, ZerezozuState::published);
    EXPECT_TRUE(approved.publishedAt);
    // The version is 1 once approved and still counts from there after featuring: the edit below
    // makes it 2.
    EXPECT_EQ(await(moderator->adminZerezozuDetail(shared.id)).version, 1);
    EXPECT_TRUE(await(moderator->featureZerezozu(shared.id, true)).isFeatured);
    const AdminZerezozuDetail edited = await(moderator->updateZerezozu(
        shared.id, AdminZerezozuContentUpdate::make("Picnic today?", "🧺", "Sun or not")));
    EXPECT_EQ(edited.name, "Picnic today?");
    EXPECT_EQ(edited.description, "Sun or not");
    EXPECT_EQ(edited.version, 2);

    // The test publishes a single decision, so a full page of two and a cursor to a further page
    // depend on decisions the backend already holds.
    const auto page = await(
        alice->listZerezozus(true, ZerezozuService::SortBy::latest, std::nullopt, 2, std::nullopt));
    ASSERT_EQ(page.data.size(), 2U);
    EXPECT_EQ(page.data[0].id, shared.id) << "the newest published one first";
    EXPECT_EQ(page.data[0].optionCount, 2);
    ASSERT_TRUE(page.pagination.nextCursor);
    const auto next = await(alice->listZerezozus(true, ZerezozuService::SortBy::latest,
                                                 page.pagination.nextCursor, 2, std::nullopt));
    // The second page must begin past the last entry of the first; a cursor that was ignored or
    // included its own entry could repeat it.
    EXPECT_NE(next.data.at(0).id, page.data[1].id);

    await(alice->saveZerezozu(shared.id));
    const ZerezozuDetail saved = await(alice->zerezozuDetail(shared.id, Region::global));
    EXPECT_TRUE(saved.isSaved);
    EXPECT_EQ(saved.saveCount, 1);

    EXPECT_EQ(await(moderator->rejectZerezozu(shared.id, ZerezozuRejectReason::duplicateContent,
                                              std::nullopt))
                  .rejectionReasonCode,
              "duplicate_content");
    EXPECT_TRUE(await(moderator->blockZerezozu(shared.id, ZerezozuBlockReason::spamOrAbuse, "x"))
                    .isBlocked());
    EXPECT_FALSE(await(moderator->unblockZerezozu(shared.id)).isBlocked());

    // This works because the apple sign-in remains. Removing the last one is refused, as the test
    // of refusals shows.
    await(alice->deleteAuthentication(AuthType::google));
    await(alice->logout());
    // The client still sends the session it got at login, so the refusal comes from the server
    // having ended it, not from a header left out.
    EXPECT_EQ(codeOf([&] { await(alice->saveZerezozu(shared.id)); }), Code::unauthorized)
        << "the session ended";
    const auto bob = signedIn("bob");
    await(bob->deleteAccount());
    EXPECT_EQ(codeOf([&] { await(bob->saveZerezozu(shared.id)); }), Code::unauthorized);
}

TEST_F(ZerezozuServiceBackendTest, TheServersRefusalsArriveAsTheirCodes) {
    const auto alice = signedIn("alice");
    const std::string id =
        await(alice->createSharedZerezozu(decision("Mine"), ZerezozuShareType::link)).id;
    // A fresh client has no session provider, so this request carries no session at all.
    EXPECT_EQ(codeOf([&] { await(client()->saveZerezozu(id)); }), Code::unauthorized);
    EXPECT_EQ(codeOf([&] { await(alice->approveZerezozu(id)); }), Code::forbidden)
        << "a normal user may not moderate";
    EXPECT_EQ(codeOf([&] { await(alice->zerezozuDetail("no-such-id", Region::global)); }),
              Code::notFound);
    EXPECT_EQ(codeOf([&] {
                  await(alice->createSharedZerezozu(decision("spamword"), ZerezozuShareType::link));
              }),
              Code::contentViolation);
    EXPECT_EQ(codeOf([&] { await(alice->listZerezozus({}, {}, std::string("bad"), 20, {})); }),
              Code::badRequest);
    // Signing in is enough to bind this google subject to bob's account; the returned client isn't
    // needed. Alice then offers the same subject and must be refused.
    signedIn("bob", AuthType::google);
    EXPECT_EQ(
        codeOf([&] {
            await(alice->addAuthentication(AuthType::google, authInfo(AuthType::google, "bob")));
        }),
        Code::authAlreadyBound);
    EXPECT_EQ(codeOf([&] { await(alice->deleteAuthentication(AuthType::apple)); }),
              Code::authCannotUnboundLast);
}

TEST_F(ZerezozuServiceBackendTest, ALinkLoadsTheServersDecisionAndAStoppedServerCannotBeReached) {
    // Declared outside the block because the link is used again once the server has stopped and
    // the first clients are gone.
    QUrl link;
    {
        const auto alice = signedIn("alice");
        const ZerezozuDetail shared =
            await(alice->createSharedZerezozu(decision("Shared"), ZerezozuShareType::link));
        const auto reader = client();
        link = QUrl(QString::fromStdString(shared.shareLink));
        EXPECT_EQ(await(loadZerezozu(link, reader)).name(), "Shared");
        EXPECT_EQ(codeOf([&] {
                      await(loadZerezozu(QUrl(QString::fromStdString(backend.baseURL()) +
                                              QStringLiteral("/decisions/unknown")),
                                         reader));
                  }),
                  Code::notFound);
        // The clients go first: a connection they keep open would hold the server's stop up.
    }
    backend.stop();
    const auto unreachable = errorOf<NetworkError>([&] { await(loadZerezozu(link, client())); });
    ASSERT_TRUE(unreachable);
    EXPECT_EQ(unreachable->kind(), NetworkError::Kind::cannotConnect);
}

namespace {

// The preview's report of a save through `service`; `taken` says once whether the server took it.
QCoro::Task<void> reportPreviewSave(std::shared_ptr<ZerezozuService> service, std::string id,
                                    std::shared_ptr<std::optional<bool>> taken) {
    // The parameters are taken by value so that the coroutine's frame owns them across the
    // suspension; references could dangle once the caller has returned.
    try {
        co_await service->saveZerezozu(std::move(id));
        *taken = true;
    } catch (...) {
        *taken = false;
        // The outcome is noted before the exception goes on, so the test learns of a failure even
        // if the preview handles it quietly.
        throw;
    }
}

} // namespace

// Keeping a decision previewed from its link reports the save with the id of the decision shown,
// which the server counts as a save of the public decision.
TEST_F(ZerezozuServiceBackendTest, APreviewsSaveCountsOnThePublicDecision) {
    const auto alice = signedIn("alice");
    const ZerezozuDetail shared =
        await(alice->createSharedZerezozu(decision("Keep me"), ZerezozuShareType::link));
    // The preview reports the id of the decision it shows, so the save can only be counted if that
    // id equals the public one.
    EXPECT_EQ(shared.detail.id(), shared.id) << "the decision inside is the public one";

    const auto bob = signedIn("bob");
    const ZerezozuCore::Zerezozu shown =
        await(loadZerezozu(QUrl(QString::fromStdString(shared.shareLink)), bob));
    // Three states: empty while the save is under way, then true or false. It is shared so that a
    // report ending late still writes to live memory.
    auto reported = std::make_shared<std::optional<bool>>();
    ZerezozuPreviewViewModel::Environment environment;
    environment.saveZerezozu = [bob, reported](std::string id) {
        return reportPreviewSave(bob, std::move(id), reported);
    };
    ZerezozuPreviewViewModel preview(environment);
    preview.setZerezozu(shown);
    preview.save();
    // save() hands back no task to await, so the test polls until the report has ended. Reading
    // the count earlier could find it still at 0.
    ASSERT_TRUE(eventually([&] { return reported->has_value(); }));
    EXPECT_TRUE(**reported) << "the server knows the decision shown";
    // Read as bob, because isSaved speaks of the account that asks.
    const ZerezozuDetail counted = await(bob->zerezozuDetail(shared.id, std::nullopt));
    EXPECT_EQ(counted.saveCount, 1);
    EXPECT_TRUE(counted.isSaved);
}
