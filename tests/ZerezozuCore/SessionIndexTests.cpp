/*
 * Checks that answering a question about one decision through an index gives what decoding the
 * whole session gives. Sessions are built as text, the indexer turns them into an index with the
 * size, hash, selection and byte range of each decision, and the encoded index goes back in
 * together with the session. Indexes that are damaged, stale or made for another session are put
 * through the same comparison and must not change an answer. The remaining tests fix the accepted
 * text form, the digest over the contents, and how the index is stored and removed in the app
 * group.
 */
#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/SessionIndex.h"
#include "ZerezozuCore/SharedAppGroup.h"
#include "ZerezozuCore/UserData.h"
#include "tests/Support/ScopedEnvironment.h"
#include "tests/Support/TemporaryFolder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace ZerezozuCore;

namespace {

std::string decisionText(const std::string &id, const std::string &name) {
    return R"({"id":")" + id + R"(","name":")" + name + R"(","options":[{"id":")" + id +
           R"(-o","name":"Only"}],"rank":"0|a"})";
}

// A session that does not decode gives no value, which the comparison below turns into no answer
// for whichever id is asked.
std::optional<UserData> fullDecode(const std::string &text) {
    try {
        return JsonDecoder().decode<UserData>(text);
    } catch (const DecodingError &) {
        return std::nullopt;
    }
}

// Every way an index can fail to fit its session that a reader can tell, each made from the
// one the indexer made.
std::vector<std::pair<std::string, std::string>> damagedIndexes(const SessionIndex &made) {
    // These three are not indexes at all: empty text, JSON cut short, and JSON that is an array
    // instead of an object.
    std::vector<std::pair<std::string, std::string>> damaged = {
        {"none", ""}, {"not JSON", "{\"size\":"}, {"another form", "[1,2,3]"}};
    // The change is made before encoding, so the digest is computed over the changed fields and
    // agrees with them. The damage then has to be noticed by comparing the index with the session,
    // not by the digest.
    const auto add = [&](std::string name, auto change) {
        SessionIndex index = made;
        change(index);
        damaged.emplace_back(std::move(name), index.encode());
    };
    add("of other bytes", [](SessionIndex &index) { index.hash ^= 1; });
    add("of another size", [](SessionIndex &index) { ++index.size; });
    for (std::size_t at = 0; at < made.decisions.size(); ++at) {
        add("range past the end", [at](SessionIndex &index) {
            // Puts the end exactly one byte too far: offset plus length comes to size + 1.
            index.decisions[at].offset = index.size - index.decisions[at].length + 1;
        });
        add("length past the end",
            [at](SessionIndex &index) { index.decisions[at].length = index.size; });
        // This offset is 2^64 - 3, so adding a length of 60 would wrap round to 57 and look like
        // an end inside the text. A check of the range must not rely on that plain sum.
        add("offset beyond any size",
            [at](SessionIndex &index) { index.decisions[at].offset = ~std::uint64_t(0) - 2; });
        // The range still lies within the text but starts after the opening brace, so the bytes it
        // covers are no longer a JSON object.
        add("range inside the text", [at](SessionIndex &index) { ++index.decisions[at].offset; });
        for (const SessionIndex::Decision &other : made.decisions) {
            // Twins share an id hash, and swapping their ranges would still give a decision with
            // the right id. A decision with a different id is needed, and the first one found is
            // enough.
            if (other.idHash != made.decisions[at].idHash) {
                // The borrowed range lies within the text and holds a whole decision, so checking
                // bounds and decoding it reveals nothing. The id found there has to be compared
                // with the one asked for.
                add("another decision's range under this id", [at, &other](SessionIndex &index) {
                    index.decisions[at].offset = other.offset;
                    index.decisions[at].length = other.length;
                });
                break;
            }
        }
    }
    return damaged;
}

} // namespace

// The index answers every question exactly as decoding the whole session does, and so does an
// index that does not fit the session: it is then not used.
TEST(SessionIndex, AnswersExactlyAsTheFullDecode) {
    const std::string a = decisionText("a", "First");
    const std::string b = decisionText("b", "Second");
    const std::string a2 = decisionText("a", "Twin");
    const std::string escaped = decisionText("\\u0063", "Escaped id");
    const std::string broken = R"({"id":"x","name":3,"options":[]})";
    struct Store {
        std::string text;
        bool indexed;
    };
    // The flag tells whether the indexer makes an index of the text. It still does with spaces
    // between decisions, twins with one id, an escaped id, a selection that is missing, unknown or
    // a number, repeated keys, and an empty list. It makes none when a decision does not decode,
    // or when the list is absent, is an object, or belongs to text that is cut short or not an
    // object.
    const Store stores[] = {
        {"{\"zerezozuList\":[" + a + "," + b + "],\"selectedZerezozuID\":\"b\"}", true},
        {"{\"zerezozuList\":[" + a + " , " + b + "],\"tags\":[],\"spinOffset\":0.5}", true},
        {"{\"zerezozuList\":[" + a + "," + a2 + "," + b + "],\"selectedZerezozuID\":\"a\"}", true},
        {"{\"selectedZerezozuID\":\"gone\",\"zerezozuList\":[" + b + "," + escaped + "]}", true},
        {"{\"zerezozuList\":[" + a + "],\"selectedZerezozuID\":7}", true},
        {"{\"zerezozuList\":[],\"selectedZerezozuID\":\"a\"}", true},
        {"{\"zerezozuList\":[" + a + "],\"zerezozuList\":[" + b +
             "],\"selectedZerezozuID\":\"a\",\"selectedZerezozuID\":\"b\"}",
         true},
        {"{\"zerezozuList\":[" + a + "],\"tags\":[1],\"selectedZerezozuID\":\"a\"}", true},
        // No index: the answer takes the full decode, whatever index lies beside it.
        {"{\"zerezozuList\":[" + a + "," + broken + "],\"selectedZerezozuID\":\"a\"}", false},
        {"{\"zerezozuList\":[" + a + ",[]],\"selectedZerezozuID\":\"a\"}", false},
        {"{\"zerezozuList\":{\"a\":" + a + "},\"selectedZerezozuID\":\"a\"}", false},
        {"{\"selectedZerezozuID\":\"a\"}", false},
        {"{\"zerezozuList\":[" + a + "]", false},
        {"[]", false},
    };
    // No id asks for the selected decision. The id c exists only in its escaped spelling, x
    // belongs to the decision that does not decode, and the last two are in no session.
    const std::optional<std::string> ids[] = {std::nullopt, "a", "b", "c", "x", "missing", ""};
    // Stands in wherever a session gets no index of its own, so those sessions are also asked with
    // a well-formed index beside them.
    const SessionIndex other = *SessionIndexer().index(stores[0].text);

    // One indexer for all, as the app keeps one: what it remembers changes no answer.
    SessionIndexer indexer;
    for (const Store &store : stores) {
        SCOPED_TRACE(store.text);
        const std::optional<SessionIndex> made = indexer.index(store.text);
        ASSERT_EQ(made.has_value(), store.indexed);
        // A fresh indexer has nothing remembered, so a difference here would mean that an earlier
        // session leaked into this result.
        EXPECT_EQ(made, SessionIndexer().index(store.text));
        std::vector<std::pair<std::string, std::string>> indexes =
            damagedIndexes(made.value_or(other));
        indexes.emplace_back("as made", made.value_or(other).encode());
        indexes.emplace_back("of another session", other.encode());

        // The session changed after its index was made, every range still in place: a name,
        // and another decision that no longer decodes.
        std::vector<std::string> sessions = {store.text};
        // Both replacements keep the length, 5 characters for the first and 8 for the second with
        // its quotes. The size and the ranges therefore still fit, and the hash is what shows the
        // change. A session without the text simply adds no variant.
        for (const auto &[from, to] :
             {std::pair{"First", "Firsu"}, std::pair{"\"Second\"", "12345678"}}) {
            if (const std::size_t at = store.text.find(from); at != std::string::npos) {
                sessions.push_back(std::string(store.text).replace(at, std::strlen(from), to));
            }
        }

        for (const std::string &session : sessions) {
            const std::optional<UserData> full = fullDecode(session);
            for (const auto &[name, index] : indexes) {
                for (const std::optional<std::string> &id : ids) {
                    SCOPED_TRACE(name + " asking " + id.value_or("(selected)") + " of " +
                                 session.substr(0, 120));
                    // The full decode is the reference. When it fails, the expected answer is none
                    // for each id, even if the decision asked for would decode by itself.
                    const std::optional<Zerezozu> expected =
                        full ? full->getZerezozu(id) : std::nullopt;
                    EXPECT_EQ(decodeDecisionWithIndex(session, index, id), expected);
                }
            }
        }
    }
}

// An index that describes the bytes is believed: it is what spares decoding the others, and
// why the app writes one only for bytes whose every decision decodes.
TEST(SessionIndex, AnIndexThatDescribesTheBytesIsBelieved) {
    const std::string a = decisionText("a", "First");
    const std::string store = "{\"zerezozuList\":[" + a + ",{}],\"selectedZerezozuID\":\"a\"}";
    ASSERT_FALSE(SessionIndexer().index(store));
    // Written by hand, because the indexer refuses a session whose second decision is an empty
    // object. Size, hash and range all describe the bytes correctly, and the bad decision has no
    // record.
    SessionIndex index;
    index.size = store.size();
    index.hash = SessionIndex::hashOf(store);
    index.decisions = {
        {.idHash = SessionIndex::hashOf("a"), .offset = store.find(a), .length = a.size()}};
    // The full route decodes both decisions and fails on the second. The indexed route below
    // decodes just the range of a and finds it.
    EXPECT_EQ(UserData::decodeDecision(store, std::nullopt), std::nullopt);
    ASSERT_TRUE(decodeDecisionWithIndex(store, index.encode(), "a"));
    EXPECT_EQ(decodeDecisionWithIndex(store, index.encode(), "a")->name(), "First");
    // The selection is taken from the index, where it was left unset, and not from the session,
    // which does name a.
    EXPECT_EQ(decodeDecisionWithIndex(store, index.encode(), std::nullopt), std::nullopt)
        << "nothing selected";
}

TEST(SessionIndex, ReadsOnlyTheFormItWrites) {
    const std::string a = decisionText("a", "First");
    const std::string store = "{\"zerezozuList\":[" + a + "],\"selectedZerezozuID\":\"a\"}";
    const SessionIndex made = *SessionIndexer().index(store);
    ASSERT_EQ(made.decisions.size(), 1U);
    EXPECT_EQ(made.selectedZerezozuID, std::string("a"));
    EXPECT_EQ(made.decisions[0].idHash, SessionIndex::hashOf("a"));
    // The range covers the decision from its opening to its closing brace, without the brackets or
    // commas around it.
    EXPECT_EQ(store.substr(made.decisions[0].offset, made.decisions[0].length), a);
    EXPECT_EQ(SessionIndex::decode(made.encode()), made);

    const std::string hash = "\"0123456789abcdef\"";
    // A record is 32 hexadecimal digits without separators: 8 for the offset, here 10, then 8 for
    // the length, here 27, then 16 for the hash of the id.
    const std::string record = "0000000a0000001b0123456789abcdef";
    // The digest of each well-formed index, as its writer gives it.
    const auto digestOf = [](std::uint64_t size, std::vector<SessionIndex::Decision> decisions,
                             std::optional<std::string> selected = std::nullopt) {
        const SessionIndex index{.size = size,
                                 .hash = 0x0123456789abcdefU,
                                 .selectedZerezozuID = std::move(selected),
                                 .decisions = std::move(decisions)};
        // Encodes a complete index and takes only the digest from it, returned with its leading
        // comma and key so that it can be appended to text written by hand.
        return ",\"digest\":\"" + Json::parse(index.encode())["digest"].get<std::string>() + "\"";
    };
    const SessionIndex::Decision decision{
        .idHash = 0x0123456789abcdefU, .offset = 0xa, .length = 0x1b};
    const std::string emptyDigest = digestOf(5, {});
    EXPECT_TRUE(SessionIndex::decode("{\"size\":5,\"hash\":" + hash + ",\"decisions\":\"\"" +
                                     emptyDigest + "}"));
    // Cutting 10 characters removes the comma, the key and the colon, which leaves the quoted
    // value. Putting the digest first shows that the order of the keys does not matter.
    EXPECT_TRUE(SessionIndex::decode("{\"digest\":" + emptyDigest.substr(10) +
                                     ",\"size\":5,\"hash\":" + hash + ",\"decisions\":\"\"}"));
    // Two equal records are accepted, since repeated decisions are legal, but the digest has to be
    // that of both records together.
    EXPECT_TRUE(SessionIndex::decode("{\"size\":5,\"hash\":" + hash + ",\"decisions\":\"" + record +
                                     record + "\"" + digestOf(5, {decision, decision}) + "}"));
    // Without its digest, or with one of other contents, an index is of no form it reads.
    for (const std::string &digest : std::vector<std::string>{
             "", digestOf(6, {}), digestOf(5, {decision}), digestOf(5, {}, "a"), ",\"digest\":1",
             ",\"digest\":\"\"", ",\"digest\":null"}) {
        SCOPED_TRACE(digest);
        EXPECT_FALSE(SessionIndex::decode("{\"size\":5,\"hash\":" + hash + ",\"decisions\":\"\"" +
                                          digest + "}"));
    }
    std::string upper = emptyDigest;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    EXPECT_FALSE(SessionIndex::decode("{\"size\":5,\"hash\":" + hash + ",\"decisions\":\"\"" +
                                      std::string(",\"digest\":") + upper.substr(11) + "}"));
    for (const std::string &text : std::vector<std::string>{
             "{\"hash\":" + hash + ",\"decisions\":\"\"}",
             "{\"size\":5,\"decisions\":\"\"}",
             "{\"size\":5,\"hash\":" + hash + "}",
             "{\"size\":-5,\"hash\":" + hash + ",\"decisions\":\"\"}",
             "{\"size\":5.5,\"hash\":" + hash + ",\"decisions\":\"\"}",
             "{\"size\":5,\"hash\":\"0123456789ABCDEF\",\"decisions\":\"\"}",
             "{\"size\":5,\"hash\":\"0123456789abcde\",\"decisions\":\"\"}",
             "{\"size\":5,\"hash\":" + hash + ",\"decisions\":[]}",
             "{\"size\":5,\"hash\":" + hash + ",\"decisions\":\"" + record.substr(1) + "\"}",
             "{\"size\":5,\"hash\":" + hash + ",\"decisions\":\"" + record + "0\"}",
             "{\"size\":5,\"hash\":" + hash +
                 ",\"decisions\":\"-000000a0000001b0123456789abcdef\"}",
             "{\"size\":5,\"hash\":" + hash +
                 ",\"decisions\":\"0000000a0000001b0123456789abcdeG\"}",
             "{\"size\":5,\"hash\":" + hash + ",\"selectedZerezozuID\":1,\"decisions\":\"\"}",
             std::string(100000, '['),
         }) {
        // Shortened because the last text is 100000 brackets long.
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_FALSE(SessionIndex::decode(text));
    }
}

namespace {

// Gives each test an app group inside its own folder. Members are destroyed in reverse order, so
// m_environment goes before the folder its variable points into.
class SessionIndexGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before a test asks for the user defaults, since the group's location is
        // taken from this variable.
        m_environment.set("WHEELWISE_APP_GROUP", (m_folder.path() / "group").string());
    }

    TemporaryFolder m_folder{"session-index"};
    ScopedEnvironment m_environment;
};

} // namespace

// The index goes under its own key beside the session; bytes that get none leave none behind.
TEST_F(SessionIndexGroupTest, IsWrittenBesideTheSessionAndRemovedWhenNoneFits) {
    std::optional<Platform::UserDefaults> group = SharedAppGroup::userDefaults();
    ASSERT_TRUE(group);
    const std::string session = "{\"zerezozuList\":[" + decisionText("a", "First") + "]}";
    SessionIndexer indexer;
    EXPECT_FALSE(SessionIndexer::hasIndexOf(*group, session));
    ASSERT_TRUE(indexer.writeIndex(*group, session));
    EXPECT_TRUE(SessionIndexer::hasIndexOf(*group, session));
    const std::string text = indexer.index(session)->encode();
    // The stored value is the encoded text byte for byte, so encoding the same session again must
    // give the same text.
    EXPECT_EQ(group->data(SharedAppGroup::Key::userDataIndex), Bytes(text.begin(), text.end()));
    // One added space changes both size and hash, which is enough for the stored index to belong
    // to another session.
    EXPECT_FALSE(SessionIndexer::hasIndexOf(*group, session + " "));

    // A session that gets no index still counts as success. What matters is that the index of the
    // earlier session is gone afterwards, so that none is left beside bytes it does not describe.
    ASSERT_TRUE(indexer.writeIndex(*group, "{\"zerezozuList\":[{}]}"));
    EXPECT_FALSE(group->object(SharedAppGroup::Key::userDataIndex));
    EXPECT_FALSE(SessionIndexer::hasIndexOf(*group, session));
}

// An index changed since it was written, while its size and hash still name the session, is not
// believed: another writer or a damaged disk could otherwise point the extension at another
// decision than the selected one, or at none. The answer is then the full decode's.
TEST(SessionIndex, AnIndexChangedSinceItWasWrittenIsNotBelieved) {
    const std::string a = decisionText("a", "First");
    const std::string b = decisionText("b", "Second");
    const std::string store =
        "{\"zerezozuList\":[" + a + "," + b + "],\"selectedZerezozuID\":\"a\"}";
    const SessionIndex made = *SessionIndexer().index(store);
    const std::string text = made.encode();
    const std::string records = Json::parse(text)["decisions"].get<std::string>();
    // Two records of 32 digits each, which the cuts at 32 below depend on.
    ASSERT_EQ(records.size(), 64U);

    // Edits the encoded text directly and leaves the old digest in place, unlike the damaged
    // indexes above, which were encoded anew. Text that is not found is reported and comes back
    // unchanged, which the later check against the original also catches.
    const auto changed = [&text](const std::string &from, const std::string &to) {
        std::string copy = text;
        const std::size_t at = copy.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? copy : copy.replace(at, from.size(), to);
    };
    // Each edit leaves valid JSON with the right size and hash. Removing the selection takes its
    // comma along, and swapping the records keeps the same set of them, so the digest has to cover
    // their order too.
    const std::pair<std::string, std::string> tampered[] = {
        {"another selection",
         changed("\"selectedZerezozuID\":\"a\"", "\"selectedZerezozuID\":\"b\"")},
        {"no selection", changed("\"selectedZerezozuID\":\"a\",", "")},
        {"a decision's record gone", changed(records, records.substr(32))},
        {"the records of the decisions swapped",
         changed(records, records.substr(32) + records.substr(0, 32))},
    };
    const UserData full = JsonDecoder().decode<UserData>(store);
    for (const auto &[name, index] : tampered) {
        SCOPED_TRACE(name);
        ASSERT_NE(index, text);
        EXPECT_FALSE(SessionIndex::decode(index));
        for (const std::optional<std::string> &id :
             {std::optional<std::string>(), std::optional<std::string>("a"),
              std::optional<std::string>("b")}) {
            SCOPED_TRACE(id.value_or("(selected)"));
            // Refusing the index must not cost the answer: the selected decision is still a,
            // although the first edit named b.
            EXPECT_EQ(decodeDecisionWithIndex(store, index, id), full.getZerezozu(id));
        }
    }
    // The unedited text still gives the right answer, so the refusals above come from the edits.
    EXPECT_EQ(decodeDecisionWithIndex(store, text, std::nullopt)->name(), "First");
}
