// A user data archive (.wwud) opened from outside: any bytes must end in the document or in one
// of the errors the import reports, and nothing may be written anywhere but the input's file.

#include "Zerezozu/Domain/Store/ZerezozuDocumentContent.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreError.h"
#include "Zerezozu/Domain/Utilities/ZipArchive.h"
#include "ZerezozuCore/DecodingError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// One private folder per process, holding the one input file being read.
const std::filesystem::path &inputPath() {
    static const std::filesystem::path path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "wheelwise-fuzz-archive-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern) / "input.wwud";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::filesystem::path &path = inputPath();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    try {
        (void)ZipArchive::entryNames(path);
    } catch (const ZipArchive::Error &) {
    }
    try {
        (void)ZerezozuDocumentContent::readArchive(path);
    } catch (const ZipArchive::Error &) {
    } catch (const ZerezozuStoreError &) {
    } catch (const ZerezozuCore::DecodingError &) {
    }
    // The folder holds the input alone: reading extracted nothing.
    for (const auto &entry : std::filesystem::directory_iterator(path.parent_path())) {
        if (entry.path() != path) {
            std::abort();
        }
    }
    return 0;
}
