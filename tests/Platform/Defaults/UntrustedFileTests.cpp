#include "Platform/Defaults/UntrustedFile.h"
#include "tests/Support/FileText.h"
#include "tests/Support/TemporaryFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using Platform::UntrustedFile::Contents;
namespace fs = std::filesystem;

namespace {

// A file of `size` bytes that takes no room on disk.
void makeSparseFile(const fs::path &path, std::uintmax_t size) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0);
    ASSERT_EQ(::ftruncate(descriptor, static_cast<off_t>(size)), 0);
    ::close(descriptor);
}

} // namespace

// Whatever lies at the path, the read ends at once: a pipe nobody writes to, a device without
// end, a folder, a file beyond the cap.
TEST(UntrustedFile, OnlyRegularFilesWithinTheCapAreRead) {
    TemporaryFolder folder;
    const fs::path fifo = folder.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path zeroLink = folder.path() / "zero";
    fs::create_symlink("/dev/zero", zeroLink);
    const fs::path plain = folder.path() / "plain.json";
    writeFile(plain, "{}");
    const fs::path large = folder.path() / "large";
    makeSparseFile(large, Platform::UntrustedFile::maximumStoreSize + 1);

    struct Case {
        const char *name;
        fs::path path;
        std::uintmax_t cap;
        Contents::Status status;
        std::errc error;
    };
    const Case cases[] = {
        {"a pipe", fifo, 1024, Contents::Status::notRegularFile, std::errc::invalid_argument},
        {"a link to /dev/zero", zeroLink, 1024, Contents::Status::notRegularFile,
         std::errc::invalid_argument},
        {"a folder", folder.path(), 1024, Contents::Status::notRegularFile,
         std::errc::invalid_argument},
        {"over the store cap", large, Platform::UntrustedFile::maximumStoreSize,
         Contents::Status::tooLarge, std::errc::file_too_large},
        {"one byte over", plain, 1, Contents::Status::tooLarge, std::errc::file_too_large},
        {"missing", folder.path() / "none", 1024, Contents::Status::missing,
         std::errc::no_such_file_or_directory},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const Contents contents = Platform::UntrustedFile::read(testCase.path, testCase.cap);
        EXPECT_EQ(contents.status, testCase.status);
        EXPECT_EQ(contents.error, std::make_error_code(testCase.error)) << contents.error.message();
        EXPECT_TRUE(contents.bytes.empty());
    }

    const Contents read = Platform::UntrustedFile::read(plain, 2);
    EXPECT_EQ(read.status, Contents::Status::read);
    EXPECT_EQ(read.bytes, "{}");
    // The room a parser reads past the end is part of the buffer.
    EXPECT_GE(read.bytes.capacity() - read.bytes.size(), Platform::UntrustedFile::spareCapacity);
}
