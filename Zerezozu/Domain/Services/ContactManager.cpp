#include "Zerezozu/Domain/Services/ContactManager.h"

#include "Platform/Defaults/PrivateFiles.h"
#include "Platform/Defaults/StorageLocations.h"
#include "Platform/Mail/MailComposer.h"
#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Zerezozu/Domain/Services/ContactSettings.h"
#include "Zerezozu/Domain/Utilities/AppVersion.h"
#include "Zerezozu/Domain/Utilities/Background.h"
#include "Zerezozu/Domain/Utilities/Device.h"
#include "Zerezozu/Domain/Utilities/Log.h"
#include "Zerezozu/Domain/Utilities/LoggingSetup.h"
#include "Zerezozu/Domain/Utilities/ZipArchive.h"

#include <QScopeGuard>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

constexpr std::string_view logTag = "ContactManager";
// The end-of-central-directory record without a comment: all an empty zip archive holds.
constexpr std::size_t emptyArchiveSize = 22;

// The whole file; none when it cannot be opened or read.
std::optional<std::string> readBytes(const std::filesystem::path &file) {
    std::ifstream stream(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (!stream.is_open() || stream.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// Every build writes the same file: builds wait for each other.
std::mutex &buildMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<std::filesystem::path> fileLoggerFiles() {
    const auto logger = fileLogger();
    return logger ? logger->logFileManager().sortedLogFilePaths()
                  : std::vector<std::filesystem::path>{};
}

// Characters a query field may carry as they are; everything else, "&", "=", "+", "?" and "#"
// included, is percent-encoded.
QByteArray encodedField(const QString &text) {
    return QUrl::toPercentEncoding(text, QByteArrayLiteral("!$'()*,-./:;@_~"));
}

} // namespace

ContactManager::DeviceFacts ContactManager::DeviceFacts::current() {
    return {
        .appVersion = AppVersion::text(),
        .systemVersion = QString::fromStdString(Platform::PlatformInfo::systemVersionText()),
        .deviceModel = QString::fromStdString(Device::modelName()),
    };
}

ContactManager::ContactManager()
    : ContactManager(Environment{}) {}

ContactManager::ContactManager(Environment environment)
    : m_environment(std::move(environment)) {
    if (!m_environment.logFiles) {
        m_environment.logFiles = &fileLoggerFiles;
    }
}

ContactManager &ContactManager::shared() {
    static ContactManager manager;
    return manager;
}

QString ContactManager::mailBody(const DeviceFacts &facts) {
    return QStringLiteral("\n\n\nApp Version: ") + facts.appVersion +
           QStringLiteral("\nOS Version: ") + facts.systemVersion +
           QStringLiteral("\nDevice Model: ") + facts.deviceModel;
}

QUrl ContactManager::mailtoURL(const QString &address, const QString &subject,
                               const QString &body) {
    if (!ContactSettings::isValidMailAddress(address)) {
        return {};
    }
    const QByteArray encoded = QByteArrayLiteral("mailto:") + address.toLatin1() +
                               QByteArrayLiteral("?subject=") + encodedField(subject) +
                               QByteArrayLiteral("&body=") + encodedField(body);
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

std::filesystem::path ContactManager::temporaryFolder() const {
    return m_environment.temporaryFolder.empty() ? Platform::StorageLocations::temporaryFolder()
                                                 : m_environment.temporaryFolder;
}

std::filesystem::path ContactManager::archivePath() const {
    return temporaryFolder() / std::string(archiveFileName);
}

std::filesystem::path ContactManager::attachmentPath() const {
    return temporaryFolder() / "feedback-mail" / std::string(attachmentFileName);
}

void ContactManager::writeLogArchive(const std::vector<std::filesystem::path> &files,
                                     const std::filesystem::path &archive) {
    std::vector<ZipArchive::Entry> entries;
    std::vector<std::string> names;
    for (const std::filesystem::path &file : files) {
        std::string name = file.filename().string();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            continue;
        }
        std::optional<std::string> content = readBytes(file);
        if (!content) {
            continue; // rolled away since it was listed
        }
        names.push_back(name);
        entries.push_back({std::move(name), std::move(*content)});
    }
    ZipArchive::write(archive, entries);

    if (names.empty()) {
        // The zip library cannot open an archive without entries, which it writes as the end
        // record alone: check that record instead.
        const std::optional<std::string> bytes = readBytes(archive);
        if (!bytes || bytes->size() != emptyArchiveSize ||
            bytes->compare(0, 4, "PK\x05\x06") != 0) {
            throw std::runtime_error("The log archive is not an empty archive");
        }
        return;
    }

    // Our own archive: logs compress very well, so the reader's bomb ratio does not apply.
    ZipArchive::Limits limits;
    limits.maximumCompressionRatio = std::numeric_limits<std::uint64_t>::max();
    std::vector<std::string> written = ZipArchive::entryNames(archive, limits);
    std::sort(written.begin(), written.end());
    std::sort(names.begin(), names.end());
    if (written != names) {
        throw std::runtime_error("The log archive does not hold the log files");
    }
}

QCoro::Task<std::optional<std::filesystem::path>> ContactManager::makeLogArchive() {
    const std::filesystem::path archive = archivePath();
    const std::function<std::vector<std::filesystem::path>()> logFiles = m_environment.logFiles;
    auto build = [archive, logFiles] {
        const std::lock_guard lock(buildMutex());
        if (const std::error_code error =
                Platform::PrivateFiles::createFolders(archive.parent_path())) {
            throw std::system_error(error, "Cannot create the temporary folder");
        }
        writeLogArchive(logFiles(), archive);
    };
    try {
        co_await runInBackground(build);
    } catch (const std::exception &error) {
        Log::error("Failed to zip log files", &error, logTag);
        co_return std::nullopt;
    }
    Log::info(QStringLiteral("Zip log file to ") +
                  QUrl::fromLocalFile(QString::fromStdString(archive.string())).toString(),
              logTag);
    co_return archive;
}

QCoro::Task<std::optional<std::filesystem::path>> ContactManager::makeAttachment() {
    const std::optional<std::filesystem::path> archive = co_await makeLogArchive();
    if (!archive) {
        co_return std::nullopt;
    }
    const std::filesystem::path attachment = attachmentPath();
    // The copy is replaced as a whole: a mail program still reading the last one keeps it.
    auto copy = [source = *archive, attachment] {
        const std::optional<std::string> bytes = readBytes(source);
        if (!bytes) {
            throw std::runtime_error("Cannot read the log archive");
        }
        if (const std::error_code error =
                Platform::PrivateFiles::createFolders(attachment.parent_path())) {
            throw std::system_error(error, "Cannot create the mail attachment folder");
        }
        if (const std::error_code error =
                Platform::PrivateFiles::replaceAtomically(attachment, *bytes)) {
            throw std::system_error(error, "Cannot write the mail attachment");
        }
    };
    try {
        co_await runInBackground(copy);
    } catch (const std::exception &error) {
        // The mail goes without it, as it does when the archive could not be read.
        Log::error("Failed to attach the log archive", &error, logTag);
        co_return std::nullopt;
    }
    co_return attachment;
}

QCoro::Task<ContactManager::FeedbackMailResult>
ContactManager::sendFeedbackMail(std::optional<QString> subject) {
    if (m_sendingMail) {
        Log::info(QStringLiteral("A feedback mail is on its way already"), logTag);
        co_return FeedbackMailResult::alreadyInProgress;
    }
    m_sendingMail = true;
    const auto done = qScopeGuard([this] { m_sendingMail = false; });

    const QString mailSubject = subject.value_or(
        QString::fromLatin1(defaultSubject.data(), qsizetype(defaultSubject.size())));
    const QString body = mailBody(DeviceFacts::current());
    const QString address = ContactSettings::load().supportMail;

    if (Platform::Mail::MailComposer::canSendMail()) {
        Platform::Mail::MailMessage message{{address}, mailSubject, body, {}};
        const std::optional<std::filesystem::path> attachment = co_await makeAttachment();
        if (attachment) {
            message.attachmentPaths.append(QString::fromStdString(attachment->string()));
        }
        const Platform::Mail::MailResult result =
            co_await Platform::Mail::MailComposer::send(std::move(message));
        if (result == Platform::Mail::MailResult::HandedOver) {
            co_return FeedbackMailResult::handedOver;
        }
    }
    const QUrl link = mailtoURL(address, mailSubject, body);
    if (link.isEmpty()) {
        Log::error("The feedback mail link cannot be formed", nullptr, logTag);
        co_return FeedbackMailResult::notSent;
    }
    const bool opened = co_await Platform::urlOpener().openMailLink(link);
    co_return opened ? FeedbackMailResult::mailLinkOpened : FeedbackMailResult::notSent;
}
