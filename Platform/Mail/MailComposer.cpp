/*
 * Turns a message into command-line arguments and runs the desktop's mail helper with them. The
 * coroutine looks the program up, starts it, suspends until it ends and maps the outcome to a
 * MailResult. The lookup is repeated for each send, so an earlier canSendMail is not required.
 */
#include "Platform/Mail/MailComposer.h"

#include "ZerezozuCore/Logger.h"

#include <QCoro/QCoroSignal>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace Platform::Mail {

namespace {

const QString program = QStringLiteral("xdg-email");

QString findProgram() {
    return QStandardPaths::findExecutable(program);
}

} // namespace

bool MailComposer::canSendMail() {
    return !findProgram().isEmpty();
}

QStringList MailComposer::arguments(const MailMessage &message) {
    // Qt hands arguments to the program in UTF-8; say so, whatever the locale.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty()) {
        arguments << QStringLiteral("--subject") << message.subject;
    }
    if (!message.body.isEmpty()) {
        arguments << QStringLiteral("--body") << message.body;
    }
    for (const QString &path : message.attachmentPaths) {
        arguments << QStringLiteral("--attach") << path;
    }
    // Recipients follow the options as bare arguments. A subject "Hi", no body and one recipient R
    // give: --utf8 --subject Hi R.
    arguments << message.recipients;
    return arguments;
}

// The message is taken by value so that it lives in the coroutine's frame.
QCoro::Task<MailResult> MailComposer::send(MailMessage message) {
    const QString path = findProgram();
    if (path.isEmpty()) {
        ZerezozuCore::Logger::warn("Mail: xdg-email is not installed");
        co_return MailResult::NoMailClient;
    }
    // Owned by this frame; deleted once it has ended, even if the frame is destroyed first.
    auto process = std::make_unique<QProcess>();
    process->setProgram(path);
    process->setArguments(arguments(message));
    // Null devices for input and output leave no pipe to feed or drain; the program's error text
    // goes to the app's own standard error.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());

    bool failedToStart = false;
    QObject::connect(process.get(), &QProcess::errorOccurred, process.get(),
                     [&failedToStart](QProcess::ProcessError error) {
                         failedToStart = error == QProcess::FailedToStart;
                     });
    process->start();
    // Waits without a time limit for the start, so failure to start is known before the coroutine
    // suspends.
    if (!process->waitForStarted(-1) || failedToStart) {
        ZerezozuCore::Logger::error(
            ("Mail: xdg-email could not be started: " + process->errorString().toStdString()));
        co_return MailResult::Failed;
    }
    // A program that has already ended will not emit finished again, and awaiting it then would
    // never resume.
    if (process->state() != QProcess::NotRunning) {
        co_await qCoro(process.get(), &QProcess::finished);
    }
    // The exit code means something only after a normal exit, so the exit status is tested first.
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        ZerezozuCore::Logger::error(
            "Mail: xdg-email failed with status " + std::to_string(process->exitCode()) +
            (process->exitStatus() == QProcess::CrashExit ? " (crashed)" : ""));
        co_return MailResult::Failed;
    }
    co_return MailResult::HandedOver;
}

} // namespace Platform::Mail
