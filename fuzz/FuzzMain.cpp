// The driver of a fuzzer built without libFuzzer: runs each input named on the command line
// (a file, or every file of a folder) through the fuzzer once.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

int runFile(const std::filesystem::path &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    int failures = 0;
    std::size_t runs = 0;
    for (int index = 1; index < argc; ++index) {
        const std::filesystem::path input = argv[index];
        std::error_code error;
        if (std::filesystem::is_directory(input, error)) {
            for (const auto &entry : std::filesystem::recursive_directory_iterator(input, error)) {
                if (entry.is_regular_file(error)) {
                    failures += runFile(entry.path());
                    ++runs;
                }
            }
        } else {
            failures += runFile(input);
            ++runs;
        }
    }
    std::printf("ran %zu inputs\n", runs);
    return failures == 0 ? 0 : 1;
}
