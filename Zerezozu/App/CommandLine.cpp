/*
 * Turns the argument list into a CommandLine and hands its overrides to PlatformInfo. parse()
 * stops at the first problem and returns its text, without printing or exiting itself. Only a
 * result that parsed successfully should be applied, since the fields are filled in step by step.
 */
#include "Zerezozu/App/CommandLine.h"

#include <QCommandLineParser>

void CommandLine::applyToPlatformInfo() const {
    // An option that wasn't given leaves PlatformInfo's own value in place.
    if (systemVersion) {
        Platform::PlatformInfo::setSystemVersion(systemVersion);
    }
    if (idiom) {
        Platform::PlatformInfo::setDeviceIdiom(idiom);
    }
}

bool CommandLine::parse(const QStringList &arguments, CommandLine &result, QString &errorText) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Wheelwise: small decisions, made at random"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Render the first frame once start-up is done, write it as PNG and exit."),
        QStringLiteral("file"));
    const QCommandLineOption tablet(
        QStringLiteral("tablet"),
        QStringLiteral("Open a tablet-sized window (1024×1366) and run as on a tablet."));
    const QCommandLineOption systemVersion(
        QStringLiteral("system-version"),
        QStringLiteral("Run as on this system version, such as 26.0 or 17.4 (default: the "
                       "newest)."),
        QStringLiteral("version"));
    const QCommandLineOption idiom(
        QStringLiteral("idiom"),
        QStringLiteral("Run as on this kind of device: phone or pad (default: phone, or pad "
                       "with --tablet)."),
        QStringLiteral("idiom"));
    parser.addOption(screenshot);
    parser.addOption(tablet);
    parser.addOption(systemVersion);
    parser.addOption(idiom);

    // parse(), unlike process(), neither exits on an error nor handles --help, so both are dealt
    // with here. The first argument is taken as the program name and skipped.
    if (!parser.parse(arguments)) {
        errorText = parser.errorText();
        return false;
    }
    // Help also returns false, with the help text in errorText, so false doesn't always mean a
    // usage error.
    if (parser.isSet(QStringLiteral("help"))) {
        errorText = parser.helpText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        errorText =
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }
    // Without --screenshot this is an empty string.
    result.screenshotPath = parser.value(screenshot);
    result.tablet = parser.isSet(tablet);

    if (parser.isSet(systemVersion)) {
        const QString text = parser.value(systemVersion);
        result.systemVersion = Platform::SystemVersion::parse(text.toStdString());
        // An unreadable version stops the start instead of falling back to the default.
        if (!result.systemVersion) {
            errorText =
                QStringLiteral("Invalid system version: %1 (expected one such as 26.0)").arg(text);
            return false;
        }
    }
    // An explicit idiom beats the one implied by --tablet: "--tablet --idiom phone" opens the
    // 1024×1366 window but runs as a phone, while --tablet alone gives pad.
    if (parser.isSet(idiom)) {
        const QString text = parser.value(idiom);
        result.idiom = Platform::idiomFromName(text.toStdString());
        if (!result.idiom) {
            errorText = QStringLiteral("Invalid idiom: %1 (expected phone or pad)").arg(text);
            return false;
        }
    } else if (result.tablet) {
        result.idiom = Platform::DeviceIdiom::pad;
    }
    return true;
}
