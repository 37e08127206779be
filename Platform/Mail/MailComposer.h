#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

// The desktop's mail hand-off: a message is given to the user's mail program through
// xdg-email, which opens a new message for the user to check and send. Nothing is sent from
// here. Main thread.
namespace Platform::Mail {

struct MailMessage {
    QStringList recipients;
    QString subject;
    QString body;
    // Local files to attach.
    QStringList attachmentPaths;
};

enum class MailResult {
    // xdg-email took the message (it ended with status 0).
    HandedOver,
    // There is no xdg-email on PATH.
    NoMailClient,
    // xdg-email could not be started or ended with an error; a log line says which.
    Failed
};

class MailComposer {
public:
    // Whether xdg-email is found on PATH.
    static bool canSendMail();
    // Runs xdg-email with the message as its arguments (an argument list, never a shell
    // command line) and waits for it to end.
    static QCoro::Task<MailResult> send(MailMessage message);

    // The arguments xdg-email is given for `message`.
    static QStringList arguments(const MailMessage &message);
};

} // namespace Platform::Mail
