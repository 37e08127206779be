/*
 * Turns a URL into a decision, either by decoding a local JSON file or by asking the detail
 * service for the one a link names. loadZerezozu chooses by the kind of URL, and a URL of neither
 * kind ends in an invalidURL error. The file path checks type and size before it reads and the
 * size again while it reads, then decodes the bytes; the link path suspends until the service
 * replies. Failures on both paths reach the caller as exceptions.
 */
#include "Zerezozu/Services/ZerezozuError.h"
#include "Zerezozu/Services/ZerezozuService.h"
#include "Zerezozu/Store/URL+Zerezozu.h"
#include "Zerezozu/Store/Zerezozu+Load.h"
#include "ZerezozuCore/JsonCoding.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

[[noreturn]] void throwFileError(const std::string &what, const std::filesystem::path &path,
                                 std::error_code error) {
    throw std::filesystem::filesystem_error(what, path, error);
}

// The whole file, refusing anything but a plain file of a sensible size. Opened without
// blocking, so that a pipe or device handed over as a decision cannot hang the main thread.
std::string readSharedFile(const std::filesystem::path &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        throwFileError("Cannot open the decision file", path, {errno, std::generic_category()});
    }
    // Closes the descriptor on every way out, including the throws below, so no exit needs its own
    // close.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    // Asks about the open descriptor, not the path, so the checks hold for the file being read
    // even if the path is replaced meanwhile.
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        throwFileError("Cannot open the decision file", path, {errno, std::generic_category()});
    }
    if (!S_ISREG(status.st_mode)) {
        throwFileError("The decision file is not a regular file", path,
                       std::make_error_code(std::errc::invalid_argument));
    }
    const auto tooLarge = [&path] {
        throwFileError("The file is too large to be a shared decision (at most " +
                           std::to_string(maximumZerezozuFileSize / (1024 * 1024)) + " MiB)",
                       path, std::make_error_code(std::errc::file_too_large));
    };
    // Checked before the reserve below, so an oversized file costs no memory. A file of exactly
    // the maximum size is accepted.
    if (static_cast<std::uintmax_t>(status.st_size) > maximumZerezozuFileSize) {
        tooLarge();
    }

    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            // A signal interrupted the call before it read anything, which is no failure: try
            // again.
            if (errno == EINTR) {
                continue;
            }
            throwFileError("Cannot read the decision file", path, {errno, std::generic_category()});
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
        // The file may grow while it is read.
        if (bytes.size() > maximumZerezozuFileSize) {
            tooLarge();
        }
    }
}

} // namespace

ZerezozuCore::Zerezozu loadZerezozuFile(const QUrl &url) {
    const std::filesystem::path path = url.toLocalFile().toStdString();
    return ZerezozuCore::JsonDecoder().decode<ZerezozuCore::Zerezozu>(readSharedFile(path));
}

QCoro::Task<ZerezozuCore::Zerezozu> loadZerezozu(QUrl url,
                                                 std::shared_ptr<ZerezozuDetailFetching> service) {
    if (URL::isZerezozuFile(url)) {
        co_return loadZerezozuFile(url);
    }
    if (URL::isZerezozuLink(url)) {
        // A null service stands for the shared one, looked up only when the URL really is a link.
        if (!service) {
            service = ZerezozuService::sharedPointer();
        }
        // The link's region is always passed, so the client's own region is not consulted.
        const ZerezozuDetail reply =
            co_await service->zerezozuDetail(URL::zerezozuID(url), URL::zerezozuRegion(url));
        co_return reply.detail;
    }
    throw ZerezozuError(ZerezozuError::ErrorCode::invalidURL, "Invalid URL");
}
