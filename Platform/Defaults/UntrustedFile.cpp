#include "Platform/Defaults/UntrustedFile.h"

#include "Platform/Defaults/LargeBuffers.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform::UntrustedFile {

namespace {

template<class Buffer>
BasicContents<Buffer> refused(Status status, std::error_code error) {
    BasicContents<Buffer> contents;
    contents.status = status;
    contents.error = error;
    return contents;
}

struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0) {
            ::close(value);
        }
    }
};

// Everything a read checks before its first byte. Opens the file into `descriptor` and gives
// its size, or says why it is not to be read.
Status openToRead(const std::filesystem::path &file, std::uintmax_t maximumSize,
                  Descriptor &descriptor, std::uintmax_t &size, std::error_code &error) {
    // Without O_NONBLOCK opening a pipe waits for a writer, and O_NOCTTY keeps a terminal
    // from becoming ours.
    descriptor.value = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor.value < 0) {
        error = {errno, std::generic_category()};
        return errno == ENOENT ? Status::missing : Status::failed;
    }
    struct stat status {};
    if (::fstat(descriptor.value, &status) != 0) {
        error = {errno, std::generic_category()};
        return Status::failed;
    }
    if (!S_ISREG(status.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return Status::notRegularFile;
    }
    size = static_cast<std::uintmax_t>(status.st_size);
    if (size > maximumSize) {
        error = std::make_error_code(std::errc::file_too_large);
        return Status::tooLarge;
    }
    return Status::read;
}

// One read(2) into the space given, retried when a signal cut it short: the count, 0 at the
// end, -1 on an error (in errno).
ssize_t readSome(const Descriptor &descriptor, char *into, std::size_t space) {
    for (;;) {
        const ssize_t count = ::read(descriptor.value, into, space);
        if (count >= 0 || errno != EINTR) {
            return count;
        }
    }
}

template<class Buffer>
BasicContents<Buffer> readInto(const std::filesystem::path &file, std::uintmax_t maximumSize) {
    Descriptor descriptor;
    std::uintmax_t fileSize = 0;
    std::error_code error;
    if (const Status status = openToRead(file, maximumSize, descriptor, fileSize, error);
        status != Status::read) {
        return refused<Buffer>(status, error);
    }

    // Read straight into the buffer, a little beyond the size the file had, so that its growth
    // shows as a read that does not end there; the spare capacity stays when it is cut back.
    BasicContents<Buffer> contents;
    std::size_t size = 0;
    contents.bytes.reserve(static_cast<std::size_t>(fileSize) + spareCapacity);
    LargeBuffers::preferHugePages(contents.bytes.data(), contents.bytes.capacity());
    contents.bytes.resize(static_cast<std::size_t>(fileSize) + spareCapacity);
    for (;;) {
        if (size == contents.bytes.size()) {
            contents.bytes.resize(size + (1 << 16));
        }
        const ssize_t count =
            readSome(descriptor, reinterpret_cast<char *>(contents.bytes.data()) + size,
                     contents.bytes.size() - size);
        if (count == 0) {
            contents.bytes.reserve(size + spareCapacity); // a file that grew as it was read
            contents.bytes.resize(size);
            contents.status = Status::read;
            return contents;
        }
        if (count < 0) {
            return refused<Buffer>(Status::failed, {errno, std::generic_category()});
        }
        size += static_cast<std::size_t>(count);
        // The file may grow while it is read.
        if (size > maximumSize) {
            return refused<Buffer>(Status::tooLarge,
                                   std::make_error_code(std::errc::file_too_large));
        }
    }
}

} // namespace

Contents read(const std::filesystem::path &file, std::uintmax_t maximumSize) {
    return readInto<std::string>(file, maximumSize);
}

ByteContents readBytes(const std::filesystem::path &file, std::uintmax_t maximumSize) {
    return readInto<std::vector<std::uint8_t>>(file, maximumSize);
}

} // namespace Platform::UntrustedFile

namespace Platform::UntrustedFile {

Outcome readPieces(const std::filesystem::path &file, std::uintmax_t maximumSize,
                   const std::function<void(std::string_view)> &piece) {
    Descriptor descriptor;
    std::uintmax_t fileSize = 0;
    Outcome outcome;
    outcome.status = openToRead(file, maximumSize, descriptor, fileSize, outcome.error);
    if (outcome.status != Status::read) {
        return outcome;
    }
    // Small enough to stay in the processor's cache between pieces.
    std::vector<char> buffer(256 * 1024);
    std::uintmax_t size = 0;
    for (;;) {
        const ssize_t count = readSome(descriptor, buffer.data(), buffer.size());
        if (count == 0) {
            return outcome;
        }
        if (count < 0) {
            return {Status::failed, {errno, std::generic_category()}};
        }
        size += static_cast<std::uintmax_t>(count);
        if (size > maximumSize) {
            return {Status::tooLarge, std::make_error_code(std::errc::file_too_large)};
        }
        piece(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
}

} // namespace Platform::UntrustedFile
