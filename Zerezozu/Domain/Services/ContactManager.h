#pragma once

#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string_view>
#include <vector>

// The contact actions of the help screen: the feedback mail with the facts of the device in its
// body and the zipped diagnostic logs attached (handed to the desktop's mail program, else a
// mailto address), and the diagnostic log archive on its own, to share as a file.
//
// The mail goes to the mail program through xdg-email, with the archive attached under the name
// "logs.zip" (a copy in a private folder of its own); without xdg-email, or when the hand-off
// fails, the mailto link of the same subject and body (without the attachment, which a link
// cannot carry) goes to the desktop's mail handler. One feedback mail is on its way at a time.
//
// The archive holds the rolling file log's current files, each under its own name at the top
// level, and is built on the thread pool in the app's private temporary folder: one build at a
// time, since every build writes the same file, and each result is read back and checked before
// anybody is handed its path. Main thread, except where said.
class ContactManager {
public:
    static constexpr std::string_view defaultSubject = "Wheelwise Feedback";
    static constexpr std::string_view archiveFileName = "wheelwise-logs.zip";
    // The name the archive is attached to a mail under.
    static constexpr std::string_view attachmentFileName = "logs.zip";

    // What the mail body reports.
    struct DeviceFacts {
        QString appVersion;    // "1.0.0 (1)"
        QString systemVersion; // "26.0"
        QString deviceModel;   // "iPhone 13"

        // This device, now.
        static DeviceFacts current();
    };

    struct Environment {
        // The log files to archive; none: the app's file logger's. Called on the thread pool.
        std::function<std::vector<std::filesystem::path>()> logFiles{};
        // Where the archive is built; empty: the app's private temporary folder.
        std::filesystem::path temporaryFolder{};
    };

    // How a feedback request ended.
    enum class FeedbackMailResult {
        // The mail program took the message; the user checks and sends it there.
        handedOver,
        // No mail program took it; the mailto link went to the desktop's mail handler.
        mailLinkOpened,
        // Neither took it (no xdg-email and no mail handler); nothing further happens.
        notSent,
        // A feedback mail was still on its way; this request did nothing.
        alreadyInProgress,
    };

    ContactManager();
    explicit ContactManager(Environment environment);

    // The one manager of the process.
    static ContactManager &shared();

    // Three newline characters, then "App Version: …", "OS Version: …" and "Device Model: …"
    // on lines of their own, without a trailing newline.
    static QString mailBody(const DeviceFacts &facts);
    // "mailto:<address>?subject=<subject>&body=<body>", the two texts percent-encoded so that
    // nothing in them (spaces, newlines, "&", "=", "#") can end their field; none when the
    // address is not one plain mail address.
    static QUrl mailtoURL(const QString &address, const QString &subject, const QString &body);

    // Writes the archive of `files` to `archive` (replacing it as a whole) and reads it back:
    // it must hold exactly the files' names. A file that is gone by now (the log rolled) is
    // left out. Throws the zip layer's error, or std::runtime_error when the check fails. Any
    // thread.
    static void writeLogArchive(const std::vector<std::filesystem::path> &files,
                                const std::filesystem::path &archive);

    // Builds the archive on the thread pool and gives its path, or none when it could not be
    // built (logged).
    QCoro::Task<std::optional<std::filesystem::path>> makeLogArchive();

    // Writes the feedback mail to the support mailbox with `subject` (none: the default one)
    // and the body of this device, with the log archive attached when it could be built; see
    // the class comment for where it goes.
    QCoro::Task<FeedbackMailResult> sendFeedbackMail(std::optional<QString> subject = std::nullopt);
    bool isSendingFeedbackMail() const { return m_sendingMail; }

    // Where makeLogArchive() writes.
    std::filesystem::path archivePath() const;
    // Where the mail's attachment is copied to: "logs.zip" in a private folder of its own.
    std::filesystem::path attachmentPath() const;

private:
    std::filesystem::path temporaryFolder() const;
    // The log archive as the mail attaches it; none when it could not be built or copied.
    QCoro::Task<std::optional<std::filesystem::path>> makeAttachment();

    Environment m_environment;
    bool m_sendingMail = false;
};
