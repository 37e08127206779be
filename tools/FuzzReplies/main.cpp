// fuzz-replies [--seconds N] [--seed N]: mutates well-formed backend replies (bit flips, cut
// bodies, spliced and repeated pieces, deep nesting, wrong types) and decodes each with every
// reply decoder of the backend client, as the engine does for a 2xx reply and for a failed one.
// A decoder may refuse a reply by throwing; anything else (a crash, a hang) is a fault. Prints
// how many replies it tried.
#include "Zerezozu/Domain/Services/ZerezozuService.h"

#include <QByteArray>
#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <vector>

namespace {

// These serve three ways: each is decoded unchanged at startup, picked as the base of a mutation,
// and cut up for splicing into other bodies. Adjacent raw strings join into one reply, so only the
// commas between literals separate entries.
const std::vector<QByteArray> seeds{
    R"({"id":"S1","icon":"🍕","name":"Lunch","description":"d","detail":{"id":"D","name":"Lunch",)"
    R"("options":[{"id":"1","name":"Soup","weight":2.5,"color":"#FF0000","enabled":true}],)"
    R"("tags":["T"],"language":"en","allow_repeats":false,"created_at":"2024-05-01T12:30:00Z"},)"
    R"("language":"en","state":"published","version":2,"is_featured":true,"save_count":2,)"
    R"("like_count":0,"is_saved":false,"is_liked":false,"published_at":"2024-05-01T12:30:00.250Z",)"
    R"("created_at":"2024-05-01T12:30:00Z","updated_at":"2024-05-01T12:30:00+02:00",)"
    R"("share_link":"https://x.app/decisions/S1","rejected_at":"2024-05-01T12:30:00Z",)"
    R"("rejection_reason_code":"low_quality","blocked_at":null,"block_reason_code":"other"})",
    R"({"data":[{"id":"S1","name":"Lunch","state":"shared","is_featured":false,"option_count":3,)"
    R"("save_count":1,"like_count":0,"created_at":"2024-05-01T12:30:00Z",)"
    R"("updated_at":"2024-05-01T12:30:00Z","share_link":"https://x.app/decisions/S1"}],)"
    R"("pagination":{"next_cursor":"b2Zmc2V0OjI","has_more":true,"page_size":20}})",
    R"({"id":"U","session_id":"S","auth_list":[{"id":"A","type":"apple","name":"n","avatar":"a"}],)"
    R"("region":"cn"})",
    R"({"code":"CONTENT_VIOLATION","message":"The name holds a word that is not allowed"})",
    R"(null)",
    R"({})",
};

// Decodes the body every way the client reads replies; refusals are expected.
template<class Reply>
void decodeAs(const QByteArray &body) {
    // Only exceptions derived from std::exception count as a refusal; one of another type escapes
    // and ends the run.
    try {
        (void)ZerezozuService::decodeReply<Reply>(body);
    } catch (const std::exception &) {
    }
}

// The failure decoder runs outside decodeAs, so unlike the typed decoders it may not refuse by
// throwing: an exception from it ends the program.
void decodeEveryWay(const QByteArray &body) {
    decodeAs<ZerezozuDetail>(body);
    decodeAs<AdminZerezozuDetail>(body);
    decodeAs<AdminZerezozuListItem>(body);
    decodeAs<PaginatedResponse<ZerezozuListItem>>(body);
    decodeAs<User>(body);
    decodeAs<Auth>(body);
    decodeAs<std::optional<BasicResponse>>(body);
    (void)ZerezozuService::decodeFailure(body);
}

QByteArray mutate(QByteArray body, std::mt19937_64 &random) {
    // Gives 0 to bound - 1, and 0 for a bound of 0, which would otherwise divide by zero. Every
    // other call advances the shared generator, so adding or moving a draw changes what a given
    // seed produces.
    const auto pick = [&random](std::size_t bound) {
        return bound == 0 ? std::size_t(0) : std::size_t(random() % bound);
    };
    // Mixes valid JSON values with broken ones: a number beyond double range, a lone surrogate,
    // bytes that are not UTF-8, an integer one past the signed 64-bit maximum, and a single quote
    // that unbalances the strings after it.
    static const std::vector<QByteArray> pieces{"null",
                                                "true",
                                                "0",
                                                "-1e999",
                                                "1.5",
                                                "\"\"",
                                                "[]",
                                                "{}",
                                                "\"\\ud800\"",
                                                "\xff\xfe",
                                                "\"2024-13-45T99:99:99Z\"",
                                                "9223372036854775808",
                                                "\"unknown\"",
                                                ",",
                                                ":",
                                                "\""};
    // One to four changes stack up, each working on the result of the one before.
    const int rounds = 1 + static_cast<int>(pick(4));
    for (int round = 0; round < rounds; ++round) {
        // The extra 1 lets the position equal the size, so an insertion can also append, and an
        // empty body still gets position 0.
        const auto at = static_cast<qsizetype>(pick(static_cast<std::size_t>(body.size()) + 1));
        switch (pick(7)) {
        case 0: // flip a bit
            if (!body.isEmpty()) {
                // Drawn afresh because the shared position may be one past the last byte.
                const auto index =
                    static_cast<qsizetype>(pick(static_cast<std::size_t>(body.size())));
                // With bit 1, a quote (0x22) becomes a space (0x20), which opens up a string.
                body[index] = static_cast<char>(body[index] ^ (1 << pick(8)));
            }
            break;
        case 1: // cut the body short
            body.truncate(at);
            break;
        case 2: // put in a value of another type
            body.insert(at, pieces[pick(pieces.size())]);
            break;
        case 3: { // drop a stretch
            const auto length = static_cast<qsizetype>(pick(16));
            body.remove(at, length);
            break;
        }
        case 4: { // repeat a stretch
            const auto length = static_cast<qsizetype>(pick(64));
            // The copy goes in front of the original: "abcd" at 1 with length 2 becomes "abcbcd".
            // Near the end the stretch is simply shorter.
            body.insert(at, body.mid(at, length));
            break;
        }
        case 5: { // nest deeply
            // Up to 199999 openers with no matching closers, to strain any decoder that recurses
            // per level.
            const auto depth = static_cast<qsizetype>(pick(200000));
            body.insert(at, QByteArray(depth, pick(2) ? '[' : '{'));
            break;
        }
        // Takes the remaining value, 6. An offset past the end of a short reply yields an empty
        // piece and leaves the body as it was.
        default: // another reply's piece
            body.insert(at, seeds[pick(seeds.size())].mid(static_cast<qsizetype>(pick(200)),
                                                          static_cast<qsizetype>(pick(80))));
            break;
        }
    }
    return body;
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    long seconds = 60;
    unsigned long long seed = std::random_device{}();
    // Options are read in pairs; an unknown one is skipped with its value, and a last one without
    // a value is ignored.
    for (int index = 1; index + 1 < argc; index += 2) {
        const std::string option = argv[index];
        if (option == "--seconds") {
            // Text that is not a number gives 0, so only the unchanged replies are decoded.
            seconds = std::strtol(argv[index + 1], nullptr, 10);
        } else if (option == "--seed") {
            seed = std::strtoull(argv[index + 1], nullptr, 10);
        }
    }
    // Printed and flushed before any decoding, so the seed needed to repeat a run survives a
    // crash.
    std::printf("fuzz-replies: seed %llu, %ld s\n", seed, seconds);
    std::fflush(stdout);

    std::mt19937_64 random(seed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    unsigned long long count = 0;
    // The unchanged replies go first and are left out of the count.
    for (const QByteArray &body : seeds) {
        decodeEveryWay(body);
    }
    // The clock is read only between replies, so a decoder that hangs keeps the program running
    // past the limit.
    while (std::chrono::steady_clock::now() < end) {
        decodeEveryWay(mutate(seeds[random() % seeds.size()], random));
        if (++count % 100000 == 0) {
            std::printf("fuzz-replies: %llu replies\n", count);
            std::fflush(stdout);
        }
    }
    std::printf("fuzz-replies: %llu replies decoded without a crash\n", count);
    return 0;
}
