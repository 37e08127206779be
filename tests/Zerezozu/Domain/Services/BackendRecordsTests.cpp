/*
 * Checks how backend records are read from JSON and written back: which keys are required, which
 * may be absent or null, and what an unfamiliar enumeration value does. The helpers form the path:
 * listItem builds a reply with chosen members altered, read decodes it, fails turns a decoding
 * error into a bool, and written gives the JSON to compare. Later tests also cover rules the
 * records keep themselves, such as one sign-in method per type when adding, and the trimming and
 * length limits of a moderator's edit. The tests share no state.
 */
#include "Zerezozu/Domain/Services/AdminZerezozuModels.h"
#include "Zerezozu/Domain/Services/User.h"
#include "Zerezozu/Domain/Services/ZerezozuServiceModels.h"
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"

#include <gtest/gtest.h>
#include <string>

using ZerezozuCore::Json;

namespace {

// A reply as the engine reads it (ISO 8601 dates).
template<class Reply>
Reply read(const std::string &text) {
    return ZerezozuCore::JsonDecoder(ZerezozuCore::JsonCoderSettings::iso8601())
        .decode<Reply>(text);
}

// Only a DecodingError counts as a refusal. Any other exception passes through and fails the
// calling test, so a different kind of error can't be mistaken for the expected one.
template<class Reply>
bool fails(const std::string &text) {
    try {
        (void)read<Reply>(text);
    } catch (const ZerezozuCore::DecodingError &) {
        return true;
    }
    return false;
}

template<class Record>
Json written(const Record &record) {
    return ZerezozuCore::JsonEncoder().toJson(record);
}

// A list item with the given extra members (a null value removes the member).
std::string listItem(const Json &changes) {
    // The two dates differ on purpose: one has whole seconds and the other a fraction, so every
    // successful read of this item shows that both forms decode.
    Json item = Json::parse(R"({"id":"S","name":"N","state":"shared","is_featured":false,)"
                            R"("option_count":3,"save_count":1,"like_count":0,)"
                            R"("created_at":"2024-05-01T12:30:00Z",)"
                            R"("updated_at":"2024-05-01T12:30:00.250Z","share_link":"l"})");
    for (const auto &change : changes.items()) {
        // The text "<missing>" erases the key, whereas a null is stored as a JSON null. That lets
        // a test tell an absent member from one that is present but null.
        if (change.value().is_string() && change.value() == "<missing>") {
            item.erase(change.key());
        } else {
            item[change.key()] = change.value();
        }
    }
    return item.dump();
}

std::string repeated(const std::string &piece, int count) {
    std::string text;
    for (int index = 0; index < count; ++index) {
        text += piece;
    }
    return text;
}

} // namespace

TEST(BackendRecordsTest, RequiredAndOptionalFieldsOfAListItem) {
    // For an optional member, null and absence both read as empty. An unfamiliar state text
    // becomes unknown instead of failing, so a new state on the server doesn't make the item
    // unreadable.
    EXPECT_EQ(read<ZerezozuListItem>(listItem({})).optionCount, 3);
    EXPECT_FALSE(read<ZerezozuListItem>(listItem({{"option_count", nullptr}})).optionCount);
    EXPECT_FALSE(read<ZerezozuListItem>(listItem({{"option_count", "<missing>"}})).optionCount);
    EXPECT_FALSE(read<ZerezozuListItem>(listItem({{"published_at", nullptr}})).publishedAt);
    EXPECT_EQ(read<ZerezozuListItem>(listItem({{"state", "archived"}})).state,
              ZerezozuState::unknown);
    // Tolerance ends here: a required member may be neither absent nor null, and a wrong type
    // fails even where the member is optional, as with option_count given as the text "3". The
    // state falls back to unknown only for text, so the number 3 is refused.
    for (const Json &change : {Json{{"save_count", "<missing>"}}, Json{{"created_at", "<missing>"}},
                               Json{{"state", 3}}, Json{{"name", nullptr}},
                               Json{{"created_at", "yesterday"}}, Json{{"option_count", "3"}}}) {
        EXPECT_TRUE(fails<ZerezozuListItem>(listItem(change))) << change.dump();
    }

    // Written back, the absent optionals leave no key.
    ZerezozuListItem item = read<ZerezozuListItem>(listItem({{"option_count", nullptr}}));
    // The null that was read for option_count is not echoed; the key is left out, just like those
    // that were never in the reply.
    const Json json = written(item);
    for (const char *key : {"icon", "description", "option_count", "published_at"}) {
        EXPECT_FALSE(json.contains(key)) << key;
    }
}

TEST(BackendRecordsTest, RawValueEnumerationsReadUnknownOrFailAsTheirRulesSay) {
    EXPECT_EQ(read<Auth>(R"({"id":"A","type":"weibo"})").type, AuthType::unknown);
    EXPECT_EQ(read<Auth>(R"({"id":"A","type":"APPLE"})").type, AuthType::unknown)
        << "the comparison is case-sensitive";
    // The fallback to unknown belongs to decoding. The plain lookup returns nothing for the same
    // text, so its callers can tell that there was no match.
    EXPECT_FALSE(authTypeFromRawValue("weibo"));
    // The share type has no unknown value to fall back on, so an unfamiliar one fails the whole
    // body.
    EXPECT_TRUE(fails<CreateZerezozuRequestBody>(
        R"({"zerezozu":{"id":"D","name":"N","options":[]},"share_type":"story"})"));
    EXPECT_EQ(read<CreateZerezozuRequestBody>(
                  R"({"zerezozu":{"id":"D","name":"N","options":[]},"share_type":"publication"})")
                  .shareType,
              ZerezozuShareType::publication);

    // The moderator's reason codes stay text, whatever the server sends.
    const std::string admin =
        R"({"id":"S","name":"N","detail":{"id":"D","name":"N","options":[]},"state":"pending",)"
        R"("is_featured":false,"save_count":0,"like_count":0,"is_saved":false,"is_liked":false,)"
        R"("created_at":"2024-05-01T12:30:00Z","updated_at":"2024-05-01T12:30:00Z",)"
        R"("share_link":"l","rejection_reason_code":"brand_new_reason",)"
        R"("block_reason_code":"other","blocked_at":null})";
    const AdminZerezozuDetail detail = read<AdminZerezozuDetail>(admin);
    EXPECT_EQ(detail.rejectionReasonCode, "brand_new_reason");
    // Being blocked is not inferred from the reason code: here the code is "other", but blocked_at
    // is null.
    EXPECT_FALSE(detail.isBlocked()) << "a block reason without a block date";
    EXPECT_FALSE(detail.version);
}

TEST(BackendRecordsTest, PagesAndEmptyReplies) {
    const auto page = read<PaginatedResponse<ZerezozuListItem>>(
        R"({"data":[)" + listItem({}) + R"(],"pagination":{"has_more":true,"page_size":20}})");
    // The reply has no cursor even though has_more is true; the two are read independently, and a
    // missing cursor is no error. The pagination object itself is required.
    EXPECT_FALSE(page.pagination.nextCursor);
    EXPECT_TRUE(page.pagination.hasMore);
    EXPECT_TRUE(fails<PaginatedResponse<ZerezozuListItem>>(R"({"data":[]})"));
    EXPECT_TRUE(fails<PaginatedResponse<ZerezozuListItem>>(
        R"({"data":[)" + listItem({{"save_count", "<missing>"}}) +
        R"(],"pagination":{"has_more":false,"page_size":20}})"))
        << "one bad item fails the page";

    // The content of a basic reply is ignored, so an object, an array, a text or a number will do.
    // Only null, checked after the loop, reads as no reply.
    for (const char *body : {"{}", R"({"anything":[1,2]})", "[1]", R"("text")", "7"}) {
        EXPECT_TRUE(read<std::optional<BasicResponse>>(body)) << body;
    }
    EXPECT_FALSE(read<std::optional<BasicResponse>>("null"));
}

TEST(BackendRecordsTest, UserAndItsSignInMethods) {
    // The text stops just before the region's value, so each use must supply that value and the
    // closing brace.
    const std::string base = R"({"id":"U","session_id":"S","auth_list":[],"region":)";
    EXPECT_EQ(read<User>(base + R"("cn"})").region, Region::cn);
    // Unlike a sign-in type, an unfamiliar region is refused. The next line leaves out session_id,
    // which is required too.
    EXPECT_TRUE(fails<User>(base + R"("eu"})"));
    EXPECT_TRUE(fails<User>(R"({"id":"U","auth_list":[],"region":"cn"})"));

    const Auth bare = read<Auth>(R"({"id":"A","type":"google"})");
    EXPECT_FALSE(bare.name);
    EXPECT_EQ(written(bare), (Json{{"id", "A"}, {"type", "google"}}));

    User user = read<User>(base + R"("global"})");
    // Adding a second method of a type already present changes nothing: A1 stays and A2 is
    // dropped.
    user.addAuth({"A1", AuthType::apple, "first", std::nullopt});
    user.addAuth({"A2", AuthType::apple, "second", std::nullopt});
    ASSERT_EQ(user.authList.size(), 1U);
    EXPECT_EQ(user.auth(AuthType::apple)->name, "first");
    // Pushing straight into the list bypasses that check, which is the way to get two of one type.
    // Removal then takes A1 and leaves A3.
    user.authList.push_back({"A3", AuthType::apple, "third", std::nullopt});
    user.removeAuth(AuthType::apple);
    ASSERT_EQ(user.authList.size(), 1U);
    EXPECT_EQ(user.authList[0].id, "A3") << "only the first of the type goes";
    EXPECT_FALSE(user.auth(AuthType::wechat));
}

TEST(BackendRecordsTest, TheModeratorsEditIsTrimmedMeasuredAndWrittenWithNulls) {
    const std::string variation = "\xEF\xB8\x8F"; // U+FE0F
    struct Case {
        const char *what;
        AdminZerezozuContentUpdate content;
        bool valid;
    };
    // Limits are inclusive: 256 for the name, 16 for the icon, 2000 for the description. Variation
    // selectors don't count towards the name's length, so 256 pairs of a letter and a selector,
    // 1024 bytes in all, still fit. A name of selectors alone is valid although nothing in it
    // counts, so emptiness can't be judged by the visible length; whitespace alone is trimmed away
    // and refused.
    const Case cases[] = {
        {"256 letters", AdminZerezozuContentUpdate::make(std::string(256, 'a'), {}, {}), true},
        {"257 letters", AdminZerezozuContentUpdate::make(std::string(257, 'a'), {}, {}), false},
        {"256 letters with selectors",
         AdminZerezozuContentUpdate::make(repeated("a" + variation, 256), {}, {}), true},
        {"only whitespace", AdminZerezozuContentUpdate::make(" \t\r\n ", {}, {}), false},
        {"only selectors", AdminZerezozuContentUpdate::make(variation + variation, {}, {}), true},
        {"16-scalar icon", AdminZerezozuContentUpdate::make("N", std::string(16, 'x'), {}), true},
        {"17-scalar icon", AdminZerezozuContentUpdate::make("N", std::string(17, 'x'), {}), false},
        {"2000 description", AdminZerezozuContentUpdate::make("N", {}, std::string(2000, 'd')),
         true},
        {"2001 description", AdminZerezozuContentUpdate::make("N", {}, std::string(2001, 'd')),
         false},
    };
    for (const Case &test : cases) {
        EXPECT_EQ(test.content.isValid(), test.valid) << test.what;
    }

    // U+0085 is not trimmed, U+FEFF is; a family emoji counts each scalar and joiner.
    EXPECT_EQ(AdminZerezozuContentUpdate::make("N\xC2\x85", {}, {}).name, "N\xC2\x85");
    EXPECT_EQ(AdminZerezozuContentUpdate::make("\xEF\xBB\xBFN", {}, {}).name, "N");
    // Two emoji of four bytes and a joiner of three make 11 bytes but a length of 3. The joiner
    // counts here, whereas a variation selector does not.
    EXPECT_EQ(visibleLength("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"), 3U);

    const AdminZerezozuContentUpdate emptyIcon = AdminZerezozuContentUpdate::make("N", "", "");
    // An empty icon becomes an explicit null in the JSON, while an empty description stays an
    // empty text.
    EXPECT_EQ(written(emptyIcon), Json::parse(R"({"name":"N","icon":null,"description":""})"));
    EXPECT_FALSE(emptyIcon == AdminZerezozuContentUpdate::make("N", {}, {}))
        << "an empty and an absent description differ";
    // The first name holds é as one scalar, the second as an e followed by a combining accent, so
    // a comparison of bytes would call them different.
    EXPECT_TRUE(AdminZerezozuContentUpdate::make("Caf\xC3\xA9", {}, {}) ==
                AdminZerezozuContentUpdate::make("Cafe\xCC\x81", {}, {}))
        << "canonically equivalent names are equal";

    // A reason without detail leaves the key out altogether, in contrast to the content update
    // above, which writes its missing icon as null.
    EXPECT_EQ(written(AdminActionReasonRequestBody<ZerezozuRejectReason>{
                  ZerezozuRejectReason::lowQuality, std::nullopt}),
              (Json{{"reason_code", "low_quality"}}));
    EXPECT_EQ(written(AdminActionReasonRequestBody<ZerezozuBlockReason>{ZerezozuBlockReason::other,
                                                                        "why"}),
              (Json{{"reason_code", "other"}, {"reason_detail", "why"}}));
}
