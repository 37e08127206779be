#include "Platform/Defaults/UntrustedFile.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Services/ZerezozuService.h"
#include "Zerezozu/Domain/Store/URL+Zerezozu.h"
#include "Zerezozu/Domain/Store/Zerezozu+Load.h"
#include "ZerezozuCore/JsonCoding.h"

#include <filesystem>
#include <string>
#include <utility>

namespace {

// The whole file, refusing anything but a plain file of a sensible size. Opened without
// blocking, so that a pipe or device handed over as a decision cannot hang the main thread.
std::string readSharedFile(const std::filesystem::path &path) {
    using Platform::UntrustedFile::Contents;
    Contents contents =
        Platform::UntrustedFile::read(path, Platform::UntrustedFile::maximumSharedDecisionSize);
    std::string what;
    switch (contents.status) {
    case Contents::Status::read:
        return std::move(contents.bytes);
    case Contents::Status::notRegularFile:
        what = "The decision file is not a regular file";
        break;
    case Contents::Status::tooLarge:
        what = "The file is too large to be a shared decision (at most " +
               std::to_string(Platform::UntrustedFile::maximumSharedDecisionSize /
                              Platform::UntrustedFile::mebibyte) +
               " MiB)";
        break;
    case Contents::Status::missing:
    case Contents::Status::failed:
        what = "Cannot read the decision file";
        break;
    }
    throw std::filesystem::filesystem_error(what, path, contents.error);
}

} // namespace

ZerezozuCore::Zerezozu loadZerezozuFile(const QUrl &url) {
    const std::filesystem::path path = url.toLocalFile().toStdString();
    return ZerezozuCore::JsonDecoder(ZerezozuCore::JsonCoderSettings().fromOutside())
        .decode<ZerezozuCore::Zerezozu>(readSharedFile(path));
}

QCoro::Task<ZerezozuCore::Zerezozu> loadZerezozu(QUrl url,
                                                 std::shared_ptr<ZerezozuDetailFetching> service) {
    if (URL::isZerezozuFile(url)) {
        co_return loadZerezozuFile(url);
    }
    if (URL::isZerezozuLink(url)) {
        const std::string id = URL::zerezozuID(url);
        // Nothing to ask for: without an id the request would name the folder itself.
        if (id.empty()) {
            throw ZerezozuError(ZerezozuError::ErrorCode::invalidURL, "The link names no decision");
        }
        if (!service) {
            service = ZerezozuService::sharedPointer();
        }
        // The link's region is always passed, so the client's own region is not consulted.
        const ZerezozuDetail reply = co_await service->zerezozuDetail(id, URL::zerezozuRegion(url));
        co_return reply.detail;
    }
    throw ZerezozuError(ZerezozuError::ErrorCode::invalidURL, "Invalid URL");
}
