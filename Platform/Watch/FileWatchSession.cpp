#include "Platform/Watch/FileWatchSession.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "ZerezozuCore/JsonCoding.h"

#include <chrono>
#include <cstdint>
#include <utility>
#include <vector>

namespace Platform::Watch {

namespace {

using ZerezozuCore::Json;

Json jsonOfBytes(const std::vector<std::uint8_t> &bytes) {
    const std::string_view text(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    Json parsed = Json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        return parsed;
    }
    return Json{{"data", ZerezozuCore::base64Encode(bytes)}};
}

Json jsonOfValue(const std::string &key, const std::any &value) {
    if (const auto *bytes = std::any_cast<std::vector<std::uint8_t>>(&value)) {
        return jsonOfBytes(*bytes);
    }
    if (const auto *text = std::any_cast<std::string>(&value)) {
        return *text;
    }
    if (const auto *flag = std::any_cast<bool>(&value)) {
        return *flag;
    }
    if (const auto *integer = std::any_cast<std::int64_t>(&value)) {
        return *integer;
    }
    if (const auto *smallInteger = std::any_cast<int>(&value)) {
        return *smallInteger;
    }
    if (const auto *number = std::any_cast<double>(&value)) {
        return *number;
    }
    throw WatchSessionError(WatchSessionError::Code::payloadUnsupportedTypes,
                            "The value of \"" + key + "\" is of a type a watch cannot receive");
}

} // namespace

FileWatchSession::FileWatchSession(std::filesystem::path folder, ZerezozuCore::Scheduler *scheduler)
    : m_folder(std::move(folder))
    , m_scheduler(scheduler) {}

FileWatchSession::~FileWatchSession() = default;

void FileWatchSession::setDelegate(WatchSessionDelegate *delegate) {
    const std::lock_guard lock(m_mutex);
    m_delegate = delegate;
}

void FileWatchSession::activate() {
    ZerezozuCore::Scheduler &scheduler = m_scheduler ? *m_scheduler : ZerezozuCore::mainScheduler();
    scheduler.schedule(std::chrono::nanoseconds::zero(),
                       [this, alive = std::weak_ptr<int>(m_alive)] {
                           if (alive.lock()) {
                               completeActivation();
                           }
                       });
}

void FileWatchSession::completeActivation() {
    WatchSessionDelegate *delegate = nullptr;
    {
        const std::lock_guard lock(m_mutex);
        m_state = ActivationState::activated;
        delegate = m_delegate;
    }
    if (delegate) {
        delegate->activationDidComplete(ActivationState::activated, nullptr);
    }
}

ActivationState FileWatchSession::activationState() const {
    const std::lock_guard lock(m_mutex);
    return m_state;
}

void FileWatchSession::updateApplicationContext(const Payload &context) {
    if (activationState() != ActivationState::activated) {
        throw WatchSessionError(WatchSessionError::Code::sessionNotActivated,
                                "The watch session has not been activated");
    }
    const std::string text = contextJson(context);
    if (const std::error_code error = PrivateFiles::createFolders(m_folder)) {
        throw WatchSessionError(WatchSessionError::Code::deliveryFailed,
                                "Cannot create " + m_folder.string() + ": " + error.message());
    }
    const std::filesystem::path file = contextFile();
    if (const std::error_code error = PrivateFiles::replaceAtomically(file, text)) {
        throw WatchSessionError(WatchSessionError::Code::deliveryFailed,
                                "Cannot write " + file.string() + ": " + error.message());
    }
    const std::lock_guard lock(m_mutex);
    m_context = context;
}

WatchSession::Payload FileWatchSession::applicationContext() const {
    const std::lock_guard lock(m_mutex);
    return m_context;
}

void FileWatchSession::sendMessage(const Payload &, ErrorHandler errorHandler) {
    if (errorHandler) {
        errorHandler(WatchSessionError(WatchSessionError::Code::notReachable,
                                       "The watch app is not reachable"));
    }
}

std::string FileWatchSession::contextJson(const Payload &context) {
    Json object = Json::object();
    for (const auto &[key, value] : context) {
        object[key] = jsonOfValue(key, value);
    }
    // Text that is not UTF-8 is shown with replacement characters rather than failing: the file
    // is for reading, and the bytes themselves went to the watch unchanged.
    return object.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace Platform::Watch
