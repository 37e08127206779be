// A shared decision file (.wwcs) handed to the app: one decision, strictly decoded. Any input
// must end in a decision or a DecodingError.

#include "ZerezozuCore/DecodingError.h"
#include "ZerezozuCore/JsonCoding.h"
#include "ZerezozuCore/Zerezozu.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        // As the app reads a shared file: with the limits of outside text.
        const auto decision =
            ZerezozuCore::JsonDecoder(ZerezozuCore::JsonCoderSettings().fromOutside())
                .decode<ZerezozuCore::Zerezozu>(text);
        (void)ZerezozuCore::JsonEncoder().encode(decision);
    } catch (const ZerezozuCore::DecodingError &) {
    } catch (const ZerezozuCore::EncodingError &) {
    }
    return 0;
}
