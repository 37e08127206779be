#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Interface/UI/Admin/PublicZerezozuDetailViewModel.h"
#include "tests/Support/Eventually.h"
#include "tests/Zerezozu/Domain/Services/ServiceTestSupport.h"
#include "tests/Zerezozu/Interface/UI/Common/LogCapture.h"

#include <QVariantMap>
#include <gtest/gtest.h>

using namespace ServiceTest;

namespace {

// The detail screen over the app's backend client, talking to a wheelwise-backend of its own
// whose one moderator is "mod".
class ModerationBackendTest : public ::testing::Test {
protected:
    ModerationBackendTest()
        : backend({"--moderator", "apple:mod"}) {}

    std::shared_ptr<ZerezozuService> signedIn(const std::string &subject) {
        const QString base = QString::fromStdString(backend.baseURL());
        auto service = makeService(base, base);
        const User user = await(service->login(
            AuthType::apple, ZerezozuCore::Json::parse(backend.authInfoJSON("apple", subject)),
            Region::global));
        service->sessionIDProvider = [session = user.sessionID] {
            return std::optional<std::string>(session);
        };
        return service;
    }
    std::string share(const std::string &name, ZerezozuShareType type) {
        const ZerezozuCore::Zerezozu zerezozu(
            {.name = name,
             .options = {ZerezozuCore::Option({.name = "Yes", .weight = 3.0f}),
                         ZerezozuCore::Option({.name = "No"})}});
        return await(alice->createSharedZerezozu(zerezozu, type)).id;
    }
    // Waits until the shown detail satisfies `condition` (and no request is loading).
    template<class Condition>
    bool shows(const PublicZerezozuDetailViewModel &model, Condition condition) {
        return eventually(
            [&] { return !model.isLoading() && model.zerezozu() && condition(*model.zerezozu()); },
            10000);
    }
    static QString statusValue(const PublicZerezozuDetailViewModel &model, const QString &key) {
        for (const QVariant &row : model.statusRows()) {
            if (row.toMap().value(QStringLiteral("key")) == key) {
                return row.toMap().value(QStringLiteral("value")).toString();
            }
        }
        return {};
    }

    LocalBackend backend;
    std::shared_ptr<ZerezozuService> alice = signedIn("alice");
};

} // namespace

TEST_F(ModerationBackendTest, AModeratorPagesAndModeratesAndEachReplyReplacesTheDetail) {
    const std::string linked = share("Lunch?", ZerezozuShareType::link);
    const std::string submitted = share("Movie night?", ZerezozuShareType::publication);
    const auto moderator = signedIn("mod");
    ZerezozuService::install(moderator);

    PublicZerezozuDetailViewModel model;
    model.setZerezozuIDs({QString::fromStdString(linked), QString::fromStdString(submitted)});
    model.setCurrentZerezozuID(QString::fromStdString(linked));
    model.appear();
    ASSERT_TRUE(shows(model, [&](const auto &shown) { return shown.id == linked; }));
    EXPECT_EQ(model.zerezozu()->state, ZerezozuState::shared);
    EXPECT_TRUE(model.actionButtons().isEmpty());
    EXPECT_EQ(model.positionText(), "1 / 2");

    model.goNext();
    ASSERT_TRUE(shows(model, [&](const auto &shown) { return shown.id == submitted; }));
    EXPECT_EQ(model.zerezozu()->state, ZerezozuState::pending);
    EXPECT_EQ(model.optionRows().at(0).toMap().value(QStringLiteral("probability")), "75.0%");

    model.perform(QStringLiteral("approve"));
    ASSERT_TRUE(
        shows(model, [](const auto &shown) { return shown.state == ZerezozuState::published; }));
    model.perform(QStringLiteral("feature"));
    ASSERT_TRUE(shows(model, [](const auto &shown) { return shown.isFeatured; }));
    EXPECT_EQ(statusValue(model, QStringLiteral("featured")), "Yes");
    model.perform(QStringLiteral("unfeature"));
    ASSERT_TRUE(shows(model, [](const auto &shown) { return !shown.isFeatured; }));

    model.perform(QStringLiteral("block"));
    model.confirmReason(QStringLiteral("block"), QStringLiteral("spam_or_abuse"),
                        QStringLiteral("ads in every option"));
    ASSERT_TRUE(shows(model, [](const auto &shown) { return shown.isBlocked(); }));
    EXPECT_EQ(model.zerezozu()->blockReasonCode, "spam_or_abuse");
    EXPECT_EQ(statusValue(model, QStringLiteral("blockReason")),
              "admin_moderation_block_spam_or_malicious_promotion: ads in every option")
        << "no texts installed: the reason's key shows";
    model.perform(QStringLiteral("unblock"));
    ASSERT_TRUE(shows(model, [](const auto &shown) { return !shown.isBlocked(); }));

    model.confirmReason(QStringLiteral("reject"), QStringLiteral("other"),
                        QStringLiteral("Not a real question"));
    ASSERT_TRUE(
        shows(model, [](const auto &shown) { return shown.state == ZerezozuState::rejected; }));
    EXPECT_EQ(model.zerezozu()->rejectionReasonDetail, "Not a real question");

    model.setZerezozuName(QStringLiteral("  Film night?  "));
    model.setZerezozuIcon(QStringLiteral("🎬"));
    model.clearDescription();
    ASSERT_TRUE(model.canUpdate());
    model.perform(QStringLiteral("update"));
    ASSERT_TRUE(shows(model, [](const auto &shown) { return shown.name == "Film night?"; }));
    EXPECT_EQ(model.zerezozu()->icon, "🎬");
    EXPECT_EQ(model.zerezozuName(), "Film night?");
    EXPECT_FALSE(model.canUpdate());

    model.goPrevious();
    ASSERT_TRUE(shows(model, [&](const auto &shown) { return shown.id == linked; }));
}

TEST_F(ModerationBackendTest, ANormalUserIsRefusedAndTheScreenSaysSo) {
    const std::string submitted = share("Movie night?", ZerezozuShareType::publication);
    ZerezozuService::install(alice);
    LogCapture log;

    PublicZerezozuDetailViewModel model;
    model.setZerezozuIDs({QString::fromStdString(submitted)});
    model.setCurrentZerezozuID(QString::fromStdString(submitted));
    model.appear();
    ASSERT_TRUE(eventually([&] { return !model.isLoading(); }, 10000));
    EXPECT_EQ(model.formContent(), PublicZerezozuDetailViewModel::FormContent::Failed);
    EXPECT_FALSE(model.errorMessage().value_or(QString()).isEmpty());
    const auto failures = log.linesContaining("Failed to load decision detail");
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_NE(QString::fromStdString(failures[0]).toLower().indexOf(QStringLiteral("forbidden")),
              -1)
        << failures[0];
    EXPECT_NE(failures[0].find("[PublicZerezozuDetailView]"), std::string::npos) << failures[0];
}
