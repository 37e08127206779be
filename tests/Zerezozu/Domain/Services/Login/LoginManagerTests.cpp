/*
 * Runs whole sign-ins through LoginManager against a local backend, with scripted provider apps in
 * place of the real ones. A test scripts the consent answers, then starts a login as a task; the
 * provider's answer comes back as a URL through the recording opener and offerToProviders, which
 * lets the waiting task go on. When the opener holds its URLs, the test delivers them itself,
 * altered, twice or late. Service and manager depend on each other: the manager calls the backend
 * through the service, and the service asks the manager for the session ID. Scripts and the hold
 * flag must be set before the login starts.
 */
#include "Platform/Defaults/UserDefaults.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Services/Login/SignInTestSupport.h"
#include "tests/Zerezozu/Domain/Services/ServiceTestSupport.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <QUrlQuery>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace SignInTest;
using ServiceTest::await;
using Code = ZerezozuError::ErrorCode;

namespace {

ConsentAnswer approve(const QString &account = QStringLiteral("Ada Lovelace")) {
    return {.choice = ConsentChoice::approve, .accountName = account};
}

// A sign-in against a wheelwise-backend of its own, through the providers' stand-ins.
class LoginManagerTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so the backend can give its address
    // and secret. Both settings are static and outlive the fixture, which is why the destructor
    // empties them.
    LoginManagerTest() {
        Platform::ProviderApps::IdentityServer::setBaseURL(
            QUrl(QString::fromStdString(backend.baseURL())));
        Platform::ProviderApps::IdentityServer::setSecret(
            QString::fromStdString(backend.identitySecret()));
        // What the app container installs: the signed-in user's session.
        service->sessionIDProvider = [this]() -> std::optional<std::string> {
            // Looked up at each call rather than captured once, so a sign-in, sign-out or replaced
            // user takes effect without installing the provider again. Without a manager or a user
            // there is no session to send.
            if (!manager || !manager->currentUser()) {
                return std::nullopt;
            }
            return manager->currentUser()->sessionID;
        };
    }
    ~LoginManagerTest() override {
        Platform::ProviderApps::IdentityServer::setBaseURL(QUrl());
        Platform::ProviderApps::IdentityServer::setSecret(QString());
    }

    // Another manager over the same service and storage stands for a restarted app: it can only
    // know what the first one stored. Session IDs still come from the fixture's own manager, not
    // from the one made here.
    std::unique_ptr<LoginManager> makeManager() {
        return std::make_unique<LoginManager>(LoginManager::Environment{.service = service});
    }
    // False means the task did not end in time. Callers assert on it before they read the error or
    // value, which are not final until then.
    template<class T>
    bool finished(const std::shared_ptr<Outcome<T>> &outcome) {
        return eventually([&] { return outcome->done; }, 10000);
    }
    // Gives nothing both for a missing error and for an exception of another type, so comparing
    // the result with a code fails in either case.
    static std::optional<Code> codeOf(const std::exception_ptr &error) {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const ZerezozuError &zerezozuError) {
            return zerezozuError.code();
        } catch (...) {
        }
        return std::nullopt;
    }

    // Members are built in this order and torn down in reverse. The service reads the backend's
    // address and the manager takes the service, so neither may move above what it uses.
    TemporaryStorage storage;
    LocalBackend backend;
    std::shared_ptr<ZerezozuService> service = ServiceTest::makeService(
        QString::fromStdString(backend.baseURL()), QString::fromStdString(backend.baseURL()));
    StandIns standIns;
    LogCapture log;
    std::unique_ptr<LoginManager> manager = makeManager();
};

// How a misbehaving other app may change its answer.
enum class Tamper { none, wrongState, noState, noCode };

// Changes a copy and leaves the given URL as it was, because the test later offers the untouched
// answer too.
QUrl tampered(const QUrl &url, Tamper tamper) {
    QUrlQuery query(url);
    switch (tamper) {
    case Tamper::none:
        break;
    case Tamper::wrongState:
        // Adding an item does not replace one of the same name, so the real state has to go first;
        // otherwise the URL would carry both.
        query.removeAllQueryItems(QStringLiteral("state"));
        query.addQueryItem(QStringLiteral("state"), QStringLiteral("NOT-THE-REQUESTS"));
        break;
    case Tamper::noState:
        query.removeAllQueryItems(QStringLiteral("state"));
        break;
    case Tamper::noCode:
        // Whichever of these names an answer uses for its credential is removed. Removing a name
        // that is absent does nothing, so one loop serves the different providers.
        for (const char *key : {"code", "auth_code", "id_token"}) {
            query.removeAllQueryItems(QString::fromLatin1(key));
        }
        break;
    }
    QUrl changed = url;
    changed.setQuery(query);
    return changed;
}

} // namespace

// Takes each case through clearing, login and checks. For WeChat with a wrong state, the answer is
// held, its altered copy is offered, the login must end with an error, and the real answer offered
// afterwards must not sign anyone in.
TEST_F(LoginManagerTest, EachProvidersAnswerEndsTheSignInAsTheProviderSaid) {
    struct Case {
        AuthType type;
        ConsentChoice choice;
        Tamper tamper;
        bool signsIn;
    };
    // Collects the URLs of all cases, since the opener's own list is emptied for each one. The log
    // check at the end takes its secrets from here.
    std::vector<QUrl> opened;
    // Apple has only untampered rows: offerToProviders has no handler of Apple's to which an
    // altered URL could go.
    const std::vector<Case> cases{
        {AuthType::wechat, ConsentChoice::approve, Tamper::none, true},
        {AuthType::alipay, ConsentChoice::approve, Tamper::none, true},
        {AuthType::apple, ConsentChoice::approve, Tamper::none, true},
        {AuthType::google, ConsentChoice::approve, Tamper::none, true},
        {AuthType::wechat, ConsentChoice::cancel, Tamper::none, false},
        {AuthType::alipay, ConsentChoice::cancel, Tamper::none, false},
        {AuthType::apple, ConsentChoice::cancel, Tamper::none, false},
        {AuthType::google, ConsentChoice::cancel, Tamper::none, false},
        {AuthType::wechat, ConsentChoice::deny, Tamper::none, false},
        {AuthType::alipay, ConsentChoice::deny, Tamper::none, false},
        {AuthType::apple, ConsentChoice::deny, Tamper::none, false},
        {AuthType::google, ConsentChoice::deny, Tamper::none, false},
        {AuthType::wechat, ConsentChoice::approve, Tamper::wrongState, false},
        {AuthType::alipay, ConsentChoice::approve, Tamper::wrongState, false},
        {AuthType::google, ConsentChoice::approve, Tamper::wrongState, false},
        {AuthType::alipay, ConsentChoice::approve, Tamper::noState, false},
        {AuthType::wechat, ConsentChoice::approve, Tamper::noCode, false},
        {AuthType::alipay, ConsentChoice::approve, Tamper::noCode, false},
        {AuthType::google, ConsentChoice::approve, Tamper::noCode, false},
    };
    for (const Case &testCase : cases) {
        // Labels each check, as all cases share one test body. The enums appear as numbers: Tamper
        // counts from 0, so "tamper 3" is noCode.
        const std::string name = std::string(rawValue(testCase.type)) + " choice " +
                                 std::to_string(int(testCase.choice)) + " tamper " +
                                 std::to_string(int(testCase.tamper));
        // A failed sign-in leaves the current user in place, so a success in an earlier case would
        // otherwise make a later failing case look signed in.
        await(manager->clearUser());
        // Saved before the list is cleared. The list must be empty at the start of a case, because
        // front() below has to be this case's answer and not an older one.
        opened.insert(opened.end(), standIns.opener->opened.begin(), standIns.opener->opened.end());
        standIns.opener->opened.clear();
        // Set before the login starts: an opener that does not hold delivers the URL as soon as it
        // is opened, leaving nothing to tamper with.
        standIns.opener->hold = testCase.tamper != Tamper::none;
        standIns.apps->consentAnswers = {{testCase.choice, QStringLiteral("Ada Lovelace")}};

        const auto outcome = start(manager->login(testCase.type, Region::global));
        if (testCase.tamper != Tamper::none) {
            // An assertion rather than an expectation, since front() on an empty list is
            // undefined.
            ASSERT_TRUE(eventually([&] { return !standIns.opener->opened.empty(); })) << name;
            // The altered URL is still claimed by a provider. The handler's result says whose URL
            // it is, not whether the sign-in succeeds.
            EXPECT_TRUE(
                offerToProviders(tampered(standIns.opener->opened.front(), testCase.tamper)))
                << name;
        }
        ASSERT_TRUE(finished(outcome)) << name;
        EXPECT_EQ(manager->isSignedIn(), testCase.signsIn) << name;
        EXPECT_EQ(outcome->error == nullptr, testCase.signsIn) << name;
        if (testCase.signsIn) {
            const std::optional<Auth> auth = manager->currentUser()->auth(testCase.type);
            ASSERT_TRUE(auth) << name;
            EXPECT_EQ(auth->name, "Ada Lovelace") << name;
        }
        if (testCase.tamper != Tamper::none) {
            // The untouched answer, late: nothing waits for it any more.
            offerToProviders(standIns.opener->opened.front());
            // Gives a wrongly accepted answer time to sign in before the check that nobody is.
            settle();
            EXPECT_FALSE(manager->isSignedIn()) << name;
        }
    }
    // The loop collects URLs at the start of the following case, so those of the last case are
    // still missing here.
    opened.insert(opened.end(), standIns.opener->opened.begin(), standIns.opener->opened.end());
    // One consent window for each of the 19 cases: no provider asked twice or skipped asking.
    EXPECT_EQ(standIns.apps->consents.size(), cases.size());
    // Codes, tokens and sessions never reach the log.
    std::vector<std::string> secrets;
    for (const QUrl &url : opened) {
        for (const auto &[name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
            // The state may be logged, so it is not counted as a secret. Values of 16 characters
            // or fewer are left out too, as a short word can occur in a log line by chance.
            if (name != QLatin1String("state") && value.size() > 16) {
                secrets.push_back(value.toStdString());
            }
        }
    }
    // With no secrets collected, the loops below would pass without checking anything.
    EXPECT_FALSE(secrets.empty());
    for (const std::string &line : log.lines()) {
        for (const std::string &secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(LoginManagerTest, ARepeatedAnswerSignsInOnceAndAMissingOneWaitsUntilReplaced) {
    standIns.opener->hold = true;
    standIns.apps->consentAnswers = {approve()};
    const auto first = start(manager->login(AuthType::wechat, Region::global));
    ASSERT_TRUE(eventually([&] { return !standIns.opener->opened.empty(); }));
    const QUrl answer = standIns.opener->opened.front();
    // Both offers are made before the test waits for the sign-in to end, so the repeat cannot rely
    // on a finished login to be ignored.
    EXPECT_TRUE(offerToProviders(answer));
    EXPECT_TRUE(offerToProviders(answer)) << "still WeChat's to take";
    ASSERT_TRUE(finished(first));
    EXPECT_FALSE(first->error);
    settle();
    // Two responses logged but one success: the repeat was received and read, yet did not sign in
    // a second time.
    EXPECT_EQ(log.linesContaining("login_succeeded").size(), 1U);
    EXPECT_EQ(log.linesContaining("[WechatService] Auth response: ").size(), 2U);

    // No answer at all: the other app was left without a choice. The sign-in waits, and the
    // next one takes its place and ends it.
    await(manager->clearUser());
    standIns.opener->hold = false;
    // With an empty script the consent window replies with a default answer, which brings no
    // result back to the app.
    standIns.apps->consentAnswers = {};
    const auto unanswered = start(manager->login(AuthType::alipay, Region::global));
    settle();
    EXPECT_FALSE(unanswered->done);
    standIns.apps->consentAnswers = {approve()};
    const auto next = start(manager->login(AuthType::alipay, Region::global));
    // Starting the second login ends the first with clientError, so its caller is not left waiting
    // forever. The answer that follows belongs to the second one alone.
    ASSERT_TRUE(finished(unanswered));
    EXPECT_EQ(codeOf(unanswered->error), Code::clientError);
    ASSERT_TRUE(finished(next));
    EXPECT_FALSE(next->error);
    EXPECT_TRUE(manager->isSignedIn());
}

TEST_F(LoginManagerTest, LinkingUnlinkingSigningOutAndDeleting) {
    // Used up in order: "ada" answers the Apple sign-in and "ada-g" the Google link.
    standIns.apps->consentAnswers = {approve(QStringLiteral("ada")),
                                     approve(QStringLiteral("ada-g"))};
    await(manager->login(AuthType::apple, Region::global));
    const User linked = await(manager->addAuthentication(AuthType::google));
    EXPECT_EQ(linked.authList.size(), 2U);
    EXPECT_EQ(manager->currentUser(), linked);

    await(manager->deleteAuthentication(AuthType::google));
    EXPECT_FALSE(manager->currentUser()->auth(AuthType::google));
    // Apple is the only provider left after Google was unlinked. Removing it must fail and leave
    // it linked, or the user would have no way to sign in.
    const auto last = start(manager->deleteAuthentication(AuthType::apple));
    ASSERT_TRUE(finished(last));
    EXPECT_EQ(codeOf(last->error), Code::authCannotUnboundLast);
    EXPECT_TRUE(manager->currentUser()->auth(AuthType::apple));

    // The consent script is used up by now, and this login still ends by itself with an error
    // instead of waiting for an answer.
    const auto noProvider = start(manager->login(AuthType::facebook, Region::global));
    ASSERT_TRUE(finished(noProvider));
    EXPECT_EQ(codeOf(noProvider->error), Code::clientError);
    EXPECT_TRUE(manager->isSignedIn()) << "a failed sign-in leaves the user as it was";

    await(manager->deleteAccount());
    EXPECT_FALSE(manager->isSignedIn());
    // Deleting the account has to remove the stored file as well; a user left on disk would be
    // signed in again at the next start.
    EXPECT_FALSE(std::filesystem::exists(manager->userFile()));
    // The same account name as in the first sign-in, so a different user ID can only mean that the
    // backend created a new account.
    standIns.apps->consentAnswers = {approve(QStringLiteral("ada"))};
    const User again = await(manager->login(AuthType::apple, Region::global));
    EXPECT_NE(again.id, linked.id) << "the deleted account is gone at the backend";
}

TEST_F(LoginManagerTest, TheUserIsKeptInOnePrivateFileAndAnOlderStoredOneIsMoved) {
    standIns.apps->consentAnswers = {approve()};
    const User user = await(manager->login(AuthType::wechat, Region::global));
    const std::filesystem::path file = manager->userFile();
    EXPECT_EQ(file.filename(), LoginManager::userKey);
    struct stat status {};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    // The mask drops the file type and keeps the permission bits: a regular file's 0100600 becomes
    // 0600, readable and writable by its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600);
    EXPECT_EQ(makeManager()->currentUser(), user) << "quit and start again";
    const std::optional<std::string> plain =
        Platform::UserDefaults::standard().string(LoginManager::userKey);
    EXPECT_FALSE(plain);

    // What an older version kept in the plain defaults moves to the file, once.
    std::filesystem::remove(file);
    // With the file removed, the next manager can find the user only in the defaults. The JSON is
    // stored there as bytes, the form in which the move expects it.
    const std::string json = ZerezozuCore::JsonEncoder().encode(user);
    ASSERT_TRUE(Platform::UserDefaults::standard().set(
        LoginManager::userKey,
        Platform::DefaultsValue(Platform::DefaultsValue::Bytes(json.begin(), json.end()))));
    EXPECT_EQ(makeManager()->currentUser(), user);
    // The old copy must be gone after the move, and the newly created file must have the same
    // narrow permissions as one written by a login.
    EXPECT_FALSE(Platform::UserDefaults::standard().data(LoginManager::userKey));
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600);

    // Bytes that do not read stay where they are.
    { std::ofstream(file, std::ios::trunc) << R"({"id":"x","auth_list":[],"region":"mars"})"; }
    // The inner block closed the stream, so the bytes are on disk by now. They are valid JSON, but
    // "mars" is no region, so decoding fails: the manager starts signed out, logs one error and
    // keeps the file.
    EXPECT_FALSE(makeManager()->isSignedIn());
    EXPECT_EQ(log.linesContaining("[error] 💣 [LoginManager] decode_user_failed").size(), 1U);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(LoginManagerTest, TheSignedInUsersRegionWinsOverStorefrontAndLocale) {
    RegionResolver::Environment environment;
    // The locale alone gives cn, the opposite of the account's region, so each change of source
    // shows in the result.
    environment.currentLocale = [] {
        return RegionLocale{.regionIdentifier = "CN", .scriptIdentifier = std::nullopt};
    };
    RegionResolver resolver(environment);
    resolver.accountRegionProvider = manager->regionProvider();
    EXPECT_EQ(resolver.region(), Region::cn);
    standIns.apps->consentAnswers = {approve()};
    // Asks for cn on purpose: the backend answers global, and the resolver must follow the account
    // rather than the region passed to login.
    const User user = await(manager->login(AuthType::google, Region::cn));
    EXPECT_EQ(user.region, Region::global) << "the account's region comes from the backend";
    EXPECT_EQ(resolver.region(), Region::global);
    // Without a user the provider has no region to give, and the resolver falls back to the
    // locale.
    await(manager->logout());
    EXPECT_EQ(resolver.region(), Region::cn);
}
