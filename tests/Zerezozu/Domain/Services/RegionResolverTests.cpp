/*
 * Checks how the app's region is chosen and kept: from the signed-in user, the storefront or the
 * locale, in that order. The recording storefront holds each request until the test answers it,
 * and virtual time moves only when advanced, so answers and time-outs can be put in an exact order
 * without waiting. Resolvers in one test share the temporary storage, through which a region found
 * by one reaches the next.
 */
#include "Platform/Storefront/ConfiguredStorefront.h"
#include "Platform/Storefront/RecordingStorefront.h"
#include "Zerezozu/Domain/Services/Login/LoginManager.h"
#include "Zerezozu/Domain/Services/RegionResolver.h"
#include "tests/Support/TemporaryStorage.h"
#include "tests/Zerezozu/Domain/Managers/GrowthTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using GrowthTestSupport::RecordedLog;
using GrowthTestSupport::VirtualTime;
using Platform::Storefront::RecordingStorefront;

TEST(RegionTest, TheLocaleRule) {
    struct Case {
        const char *identifier;
        Region region;
    };
    // Region CN gives cn unless the script is Hant. The language does not matter, so en_CN is cn
    // as well. Hant counts in any letter case, but a lower-case cn does not count as CN. An
    // encoding suffix such as .UTF-8 is ignored.
    const Case cases[] = {
        {"zh_CN", Region::cn},
        {"zh_Hans_CN", Region::cn},
        {"zh-Hans-CN", Region::cn},
        {"zh_Hant_CN", Region::global},
        {"zh_HANT_CN", Region::global},
        {"zh-hant-CN", Region::global},
        {"en_CN", Region::cn},
        {"zh_cn", Region::global},
        {"zh_TW", Region::global},
        {"zh_Hans_TW", Region::global},
        {"zh_HK", Region::global},
        {"zh_Hans_HK", Region::global},
        {"zh", Region::global},
        {"zh_Hans", Region::global},
        {"en_US.UTF-8", Region::global},
        {"zh_CN.UTF-8", Region::cn},
        {"", Region::global},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identifier);
        EXPECT_EQ(regionFromLocale(RegionLocale::fromIdentifier(c.identifier)), c.region);
    }
    // Qt's locales always know a script; mainland Chinese is simplified.
    EXPECT_EQ(regionFromLocale(RegionLocale::fromLocale(QLocale("zh_CN"))), Region::cn);
    EXPECT_EQ(regionFromLocale(RegionLocale::fromLocale(
                  QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::China))),
              Region::global);
    EXPECT_EQ(regionFromLocale(RegionLocale::fromLocale(QLocale("zh_TW"))), Region::global);
}

TEST(RegionTest, WebsitesAreSettingsThatMustBeRootAddresses) {
    // Created before the defaults are opened, so the test starts without stored websites and
    // leaves none behind.
    TemporaryStorage storage;
    Platform::UserDefaults defaults = Platform::UserDefaults::standard();
    EXPECT_EQ(websiteURL(Region::global, defaults), QUrl("https://wheelwise.larkfen.com"));
    EXPECT_EQ(websiteURL(Region::cn, defaults), QUrl("https://wheelwise.larkfen.cn"));
    // A root address is used with its trailing slash removed. An address with a path, plain http
    // or another scheme is ignored in favour of the built-in website.
    for (const auto &[stored, expected] : std::vector<std::pair<std::string, std::string>>{
             {"https://example.org/", "https://example.org"},
             {"https://example.org/terms", "https://wheelwise.larkfen.cn"},
             {"http://example.org", "https://wheelwise.larkfen.cn"},
             {"javascript:alert(1)", "https://wheelwise.larkfen.cn"},
         }) {
        SCOPED_TRACE(stored);
        // Each row overwrites the one before. Were a write to fail, the check below would read the
        // previous row's value, hence the assertion.
        ASSERT_TRUE(
            defaults.set(std::string(websiteKey(Region::cn)), Platform::DefaultsValue(stored)));
        EXPECT_EQ(websiteURL(Region::cn, defaults), QUrl(QString::fromStdString(expected)));
    }
}

namespace {

class RegionResolverTest : public ::testing::Test {
protected:
    // The storefront and the clock are shared with the fixture, so the test can answer or time out
    // a resolver's request from outside. The default locale is empty and names no region.
    RegionResolver makeResolver(RegionLocale locale = {}) {
        return RegionResolver(RegionResolver::Environment{
            .storefront = storefront,
            .currentLocale = [locale] { return locale; },
            .scheduler = &time.scheduler(),
        });
    }

    TemporaryStorage storage;
    VirtualTime time;
    RecordedLog log;
    std::shared_ptr<RecordingStorefront> storefront = std::make_shared<RecordingStorefront>();
};

} // namespace

TEST_F(RegionResolverTest, StorefrontCodesInAnyCase) {
    struct Case {
        const char *code;
        Region region;
    };
    // Only the three-letter code CHN means cn, in any letter case; the two-letter CN is global,
    // unlike in a locale.
    for (const Case &c :
         {Case{"CHN", Region::cn}, Case{"chn", Region::cn}, Case{"ChN", Region::cn},
          Case{"USA", Region::global}, Case{"TWN", Region::global}, Case{"CN", Region::global}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RegionResolver::regionFromStorefrontCountry(c.code), c.region);
        RegionResolver resolver = makeResolver();
        bool done = false;
        // The callback runs once the request is settled. It must not run inside this call, as
        // callers may not be ready for it yet.
        resolver.resolveStorefrontRegion([&] { done = true; });
        EXPECT_FALSE(done) << "never before it returns";
        storefront->answer(std::string(c.code));
        EXPECT_TRUE(done);
        EXPECT_EQ(resolver.storefrontRegion(), c.region);
        EXPECT_EQ(resolver.region(), c.region);
    }
}

TEST_F(RegionResolverTest, PrecedenceOfUserStorefrontAndLocale) {
    RegionResolver resolver =
        makeResolver(RegionLocale{.regionIdentifier = "CN", .scriptIdentifier = std::nullopt});
    // CN without a script gives cn, the opposite of the storefront answer that follows, so the
    // change of source is visible.
    EXPECT_EQ(resolver.region(), Region::cn) << "the locale, with nothing else known";
    resolver.resolveStorefrontRegion();
    storefront->answer(std::string("USA"));
    EXPECT_EQ(resolver.region(), Region::global) << "the storefront over the locale";

    // A login manager without a signed-in user changes nothing; once it is gone neither.
    auto loginManager = std::make_unique<LoginManager>();
    resolver.accountRegionProvider = loginManager->regionProvider();
    EXPECT_EQ(resolver.region(), Region::global);
    // The resolver still holds the provider after the manager is destroyed. Calling it then must
    // yield no region rather than touch the dead manager.
    loginManager.reset();
    EXPECT_EQ(resolver.region(), Region::global);
}

TEST_F(RegionResolverTest, ATimeOutOrNoStorefrontKeepsTheStoredValue) {
    {
        // This resolver lives only long enough to store cn. The one created after the block gets
        // that value from storage.
        RegionResolver resolver = makeResolver();
        resolver.resolveStorefrontRegion();
        storefront->answer(std::string("CHN"));
    }
    EXPECT_EQ(log.linesContaining("region_storefront_updated: CHN -> cn").size(), 1U);

    RegionResolver resolver = makeResolver();
    bool done = false;
    resolver.resolveStorefrontRegion([&] { done = true; });
    // 2.75 and 0.25 seconds add up to the 3 second limit: still waiting just before it, done
    // exactly at it. The callback runs on a time-out too, so a caller is not left hanging.
    time.advance(2.75);
    EXPECT_FALSE(done);
    time.advance(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(log.linesContaining("[info] [RegionResolver] region_storefront_timed_out").size(),
              1U);
    storefront->answer(std::string("USA"));
    EXPECT_EQ(resolver.region(), Region::cn) << "a late answer is dropped";

    resolver.resolveStorefrontRegion();
    // The storefront did answer, but without a country. That is logged on its own and does not
    // erase the stored cn.
    storefront->answer(std::nullopt);
    EXPECT_EQ(log.linesContaining("region_storefront_unavailable").size(), 1U);
    EXPECT_EQ(resolver.region(), Region::cn);

    // The same region again: stored, not logged.
    resolver.resolveStorefrontRegion();
    storefront->answer(std::string("CHN"));
    EXPECT_EQ(log.linesContaining("region_storefront_updated").size(), 1U);
    // Goes past the 3 second limit of the requests answered above. The count stays at 1, the
    // earlier real time-out.
    time.advance(5);
    EXPECT_EQ(log.linesContaining("region_storefront_timed_out").size(), 1U)
        << "answered races cancel their time-out";
}

TEST_F(RegionResolverTest, TheConfiguredStorefrontAnswersAfterItsDelay) {
    Platform::Storefront::ConfiguredStorefront configured(
        {.countryCode = std::string("CHN"), .delay = std::chrono::milliseconds(500)});
    // The outer optional tells whether the callback ran, the inner one whether it brought a
    // country code.
    std::optional<std::optional<std::string>> answer;
    configured.currentCountryCode([&](std::optional<std::string> code) { answer = code; });
    // Two steps of 0.25 seconds make up the 500 millisecond delay: no answer after the first, the
    // code after the second.
    time.advance(0.25);
    EXPECT_FALSE(answer);
    time.advance(0.25);
    EXPECT_EQ(answer, std::optional<std::optional<std::string>>(std::string("CHN")));

    // Without a delay the storefront does not answer at all, rather than at once; an hour of
    // virtual time passes without a call.
    Platform::Storefront::ConfiguredStorefront silent({.countryCode = {}, .delay = std::nullopt});
    bool called = false;
    silent.currentCountryCode([&](std::optional<std::string>) { called = true; });
    time.advance(3600);
    EXPECT_FALSE(called);
}
