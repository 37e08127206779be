#include "Platform/Defaults/UntrustedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::UntrustedFile {

namespace {

Contents refused(Contents::Status status, std::error_code error) {
    Contents contents;
    contents.status = status;
    contents.error = error;
    return contents;
}

struct Descriptor {
    int value;
    ~Descriptor() { ::close(value); }
};

} // namespace

Contents read(const std::filesystem::path &file, std::uintmax_t maximumSize) {
    // Without O_NONBLOCK opening a pipe waits for a writer, and O_NOCTTY keeps a terminal
    // from becoming ours.
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        const std::error_code error(errno, std::generic_category());
        return refused(errno == ENOENT ? Contents::Status::missing : Contents::Status::failed,
                       error);
    }
    const Descriptor closer{descriptor};

    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return refused(Contents::Status::failed, {errno, std::generic_category()});
    }
    if (!S_ISREG(status.st_mode)) {
        return refused(Contents::Status::notRegularFile,
                       std::make_error_code(std::errc::invalid_argument));
    }
    const auto tooLarge = [] {
        return refused(Contents::Status::tooLarge, std::make_error_code(std::errc::file_too_large));
    };
    if (static_cast<std::uintmax_t>(status.st_size) > maximumSize) {
        return tooLarge();
    }

    // Read straight into the text, a little beyond the size the file had, so that its growth
    // shows as a read that does not end there.
    Contents contents;
    std::size_t size = 0;
    contents.bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
    for (;;) {
        if (size == contents.bytes.size()) {
            contents.bytes.resize(size + (1 << 16));
        }
        const ssize_t count =
            ::read(descriptor, contents.bytes.data() + size, contents.bytes.size() - size);
        if (count == 0) {
            contents.bytes.resize(size);
            contents.status = Contents::Status::read;
            return contents;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return refused(Contents::Status::failed, {errno, std::generic_category()});
        }
        size += static_cast<std::size_t>(count);
        // The file may grow while it is read.
        if (size > maximumSize) {
            return tooLarge();
        }
    }
}

} // namespace Platform::UntrustedFile
