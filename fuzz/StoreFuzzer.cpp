// The store file as the app reads it at start: field by field, with what does not read
// reported. Any input must end in user data or a DecodingError, nothing else.

#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/UserData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const auto decoded = ZerezozuCore::UserData::decodeReporting(text);
        // What was read is written back at once.
        (void)ZerezozuCore::JsonEncoder().encode(decoded.first);
    } catch (const ZerezozuCore::DecodingError &) {
    } catch (const ZerezozuCore::EncodingError &) {
    }
    return 0;
}
