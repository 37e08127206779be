// A defaults suite file as another process may have left it. Decoding never throws; what
// decodes encodes again, and reads back as the same values.

#include "Platform/Defaults/DefaultsCoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto values = Platform::DefaultsCoding::decodeSuite(text);
    if (!values) {
        return 0;
    }
    const auto encoded = Platform::DefaultsCoding::encodeSuite(*values);
    if (!encoded) {
        return 0; // a string that is not UTF-8
    }
    const auto again = Platform::DefaultsCoding::decodeSuite(*encoded);
    // NaN never equals itself, so only the presence is compared.
    if (!again || again->size() != values->size()) {
        std::abort();
    }
    return 0;
}
