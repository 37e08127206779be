// The core's reader against nlohmann's parser over the same bytes: the text reads with both or
// with neither, the error is the parser's own, and what reads is the same tree. The compact
// text written from that tree is what the dump gives.

#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    using namespace ZerezozuCore;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::optional<Json> expected;
    std::string expectedError;
    try {
        expected = JsonDecoder().parse(text);
    } catch (const DecodingError &error) {
        expectedError = error.what() + error.underlyingError().value_or("");
    }
    try {
        const JsonDocument document = JsonDocument::parse(text);
        const JsonCoderSettings settings;
        // Bit-equal numbers compare equal; NaN cannot come out of JSON text.
        if (!expected || document.root(settings).json() != *expected) {
            std::abort();
        }
    } catch (const DecodingError &error) {
        if (expected || error.what() + error.underlyingError().value_or("") != expectedError) {
            std::abort();
        }
    }
    if (expected) {
        std::string written;
        JsonWriter writer(written);
        writer.json(*expected);
        if (written != JsonEncoder().dump(*expected)) {
            std::abort();
        }
    }
    return 0;
}
