#include "Platform/ShareSheet/ActivityViewController.h"

#include "Platform/Clipboard/Clipboard.h"
#include "Platform/Mail/MailComposer.h"
#include "Platform/ShareSheet/ActivityError.h"
#include "Platform/ShareSheet/ActivityType.h"
#include "Platform/ShareSheet/ExternalOpener.h"
#include "Platform/ShareSheet/FileNames.h"
#include "Platform/ShareSheet/PrivateShareFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUuid>
#include <algorithm>

namespace Platform::ShareSheet {

namespace {

using Error = ActivityError::Code;

std::exception_ptr errorOf(Error code, const std::string &message) {
    return std::make_exception_ptr(ActivityError(code, message));
}

std::optional<QString> firstLocalFile(const std::vector<ActivityValue> &values) {
    for (const ActivityValue &value : values) {
        if (const QUrl *url = std::get_if<QUrl>(&value); url && url->isLocalFile()) {
            return url->toLocalFile();
        }
    }
    return std::nullopt;
}

} // namespace

QString textOf(const std::vector<ActivityValue> &values) {
    QStringList lines;
    for (const ActivityValue &value : values) {
        if (const QString *text = std::get_if<QString>(&value)) {
            if (!text->isEmpty()) {
                lines << *text;
            }
        } else if (const QUrl *url = std::get_if<QUrl>(&value)) {
            lines << (url->isLocalFile() ? url->toLocalFile() : url->toString(QUrl::FullyEncoded));
        }
    }
    return lines.join(u'\n');
}

ActivityViewController::ActivityViewController(
    std::vector<ActivityItem> items, std::vector<std::shared_ptr<Activity>> applicationActivities,
    QStringList excludedActivityTypes, QObject *parent)
    : QObject(parent)
    , m_items(std::move(items))
    , m_applicationActivities(std::move(applicationActivities))
    , m_excluded(std::move(excludedActivityTypes)) {}

ActivityViewController::~ActivityViewController() = default;

bool ActivityViewController::isExcluded(const QString &activityType) const {
    return m_excluded.contains(activityType);
}

std::optional<QString>
ActivityViewController::firstOpenable(const std::vector<ActivityValue> &values) const {
    for (const ActivityValue &value : values) {
        if (const QUrl *url = std::get_if<QUrl>(&value); url && externalOpener().canOpen(*url)) {
            return url->toString(QUrl::FullyEncoded);
        }
    }
    return std::nullopt;
}

std::vector<ActivityViewController::Entry> ActivityViewController::activities() const {
    std::vector<Entry> entries;
    for (const std::shared_ptr<Activity> &activity : m_applicationActivities) {
        if (activity && !isExcluded(activity->activityType()) &&
            activity->canPerform(resolve(m_items, activity->activityType()))) {
            entries.push_back(
                {activity->activityType(), activity->title(), activity->imageName(), true});
        }
    }
    using namespace SystemActivityType;
    // The system's activities are offered only for items that give them something; asking a
    // source for its save item may write a file, so that one is asked for when it is chosen.
    if (!isExcluded(copyToPasteboard) && !textOf(resolve(m_items, copyToPasteboard)).isEmpty()) {
        entries.push_back({copyToPasteboard, {}, {}, false});
    }
    const bool mayGiveFile =
        std::any_of(m_items.begin(), m_items.end(), [](const ActivityItem &item) {
            const QUrl *url = std::get_if<QUrl>(&item);
            return std::holds_alternative<std::shared_ptr<ActivityItemSource>>(item) ||
                   (url && url->isLocalFile());
        });
    if (!isExcluded(addToiCloudDrive) && mayGiveFile) {
        entries.push_back({addToiCloudDrive, {}, {}, false});
    }
    if (!isExcluded(openInDefaultApp) && firstOpenable(resolve(m_items, openInDefaultApp))) {
        entries.push_back({openInDefaultApp, {}, {}, false});
    }
    if (!isExcluded(mail) && Mail::MailComposer::canSendMail()) {
        entries.push_back({mail, {}, {}, false});
    }
    return entries;
}

std::optional<QString> ActivityViewController::fileToSave() const {
    return firstLocalFile(resolve(m_items, SystemActivityType::addToiCloudDrive));
}

QString ActivityViewController::suggestedFileName() const {
    const std::optional<QString> file = fileToSave();
    return file ? QFileInfo(*file).fileName() : QString();
}

QCoro::Task<void> ActivityViewController::perform(QString activityType) {
    if (m_finished || m_performing) {
        co_return;
    }
    m_performing = true;
    using namespace SystemActivityType;
    for (const std::shared_ptr<Activity> &activity : m_applicationActivities) {
        if (activity && activity->activityType() == activityType) {
            activity->prepare(resolve(m_items, activityType));
            finish(activityType, activity->perform(), nullptr);
            co_return;
        }
    }
    const std::vector<ActivityValue> values = resolve(m_items, activityType);
    if (activityType == copyToPasteboard) {
        const QString text = textOf(values);
        if (text.isEmpty()) {
            finish(activityType, false, errorOf(Error::nothingToShare, "Nothing to copy"));
            co_return;
        }
        clipboard().setString(text);
        finish(activityType, true, nullptr);
    } else if (activityType == openInDefaultApp) {
        const std::optional<QString> target = firstOpenable(values);
        const QPointer<ActivityViewController> self(this);
        bool opened = false;
        if (target) {
            opened = co_await externalOpener().open(QUrl(*target));
        }
        if (!self) {
            co_return;
        }
        if (!opened) {
            finish(activityType, false,
                   errorOf(Error::noHandler, "No program of the desktop takes the item"));
            co_return;
        }
        finish(activityType, true, nullptr);
    } else if (activityType == mail) {
        co_await sendMail(values);
    } else {
        finish(activityType, false,
               errorOf(Error::nothingToShare, "The sheet offers no such activity"));
    }
}

QCoro::Task<void> ActivityViewController::sendMail(std::vector<ActivityValue> values) {
    using SystemActivityType::mail;
    Mail::MailMessage message;
    message.subject = subject(m_items, mail).value_or(QString());
    QStringList body;
    for (const ActivityValue &value : values) {
        if (const QString *text = std::get_if<QString>(&value)) {
            body << *text;
        } else if (const QUrl *url = std::get_if<QUrl>(&value)) {
            if (url->isLocalFile()) {
                message.attachmentPaths << url->toLocalFile();
            } else {
                body << url->toString(QUrl::FullyEncoded);
            }
        } else if (const QImage *image = std::get_if<QImage>(&value)) {
            // Images go along as files of their own in the private folder.
            if (const std::optional<QString> folder = privateShareFolder()) {
                const QString path = QDir(*folder).filePath(
                    QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".png"));
                if (image->save(path, "PNG")) {
                    message.attachmentPaths << path;
                }
            }
        }
    }
    message.body = body.join(u'\n');
    const QPointer<ActivityViewController> self(this);
    const Mail::MailResult result = co_await Mail::MailComposer::send(std::move(message));
    if (!self) {
        co_return;
    }
    switch (result) {
    case Mail::MailResult::HandedOver:
        finish(mail, true, nullptr);
        break;
    case Mail::MailResult::NoMailClient:
        finish(mail, false, errorOf(Error::noMailClient, "There is no mail program"));
        break;
    case Mail::MailResult::Failed:
        finish(mail, false, errorOf(Error::mailFailed, "The mail program did not take the mail"));
        break;
    }
}

std::optional<ActivityError::Code> ActivityViewController::saveFile(const QString &folder,
                                                                    const QString &fileName) {
    if (m_finished) {
        return std::nullopt;
    }
    const std::optional<QString> source = fileToSave();
    if (!source) {
        return Error::nothingToShare;
    }
    if (!isPlainFileName(fileName)) {
        return Error::invalidDestination;
    }
    const QFileInfo target(QDir(folder), fileName);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        return Error::invalidDestination;
    }
    if (target.exists() || target.isSymLink()) {
        return Error::fileExists;
    }
    if (!QFile::copy(*source, target.filePath())) {
        return Error::writeFailed;
    }
    finish(SystemActivityType::addToiCloudDrive, true, nullptr);
    return std::nullopt;
}

void ActivityViewController::cancel() {
    finish(std::nullopt, false, nullptr);
}

void ActivityViewController::finish(std::optional<QString> activityType, bool completed,
                                    std::exception_ptr error) {
    m_performing = false;
    if (m_finished) {
        return;
    }
    m_finished = true;
    const QPointer<ActivityViewController> self(this);
    if (m_completion) {
        // The completion may let go of this sheet (later, never at once: it is a QObject).
        const Completion completion = m_completion;
        completion(std::move(activityType), completed, {}, std::move(error));
    }
    if (self) {
        emit finished();
    }
}

} // namespace Platform::ShareSheet
