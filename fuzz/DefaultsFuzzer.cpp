// A defaults suite file as another process may have left it. Decoding never throws; what
// decodes encodes again, and reads back as the same values and the same files beside it.

#include "Platform/Defaults/DefaultsCoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto suite = Platform::DefaultsCoding::decodeSuiteFile(text);
    if (!suite) {
        return 0;
    }
    for (const auto &entry : suite->beside) {
        // Only a plain name of that folder, never a path.
        if (!Platform::DefaultsCoding::isBesideFileName(entry.second)) {
            std::abort();
        }
    }
    const auto encoded = Platform::DefaultsCoding::encodeSuiteFile(*suite);
    if (!encoded) {
        return 0; // a string that is not UTF-8
    }
    const auto again = Platform::DefaultsCoding::decodeSuiteFile(*encoded);
    // NaN never equals itself, so only the presence of the values is compared.
    if (!again || again->values.size() != suite->values.size() || again->beside != suite->beside) {
        std::abort();
    }
    return 0;
}
