/*
 * Turns the program's arguments into a CommandLine and passes on the platform settings found
 * there. parse() works in stages: positional arguments go through openArgument() into the
 * request's URLs, then come the activity, the shortcut, the window options and the platform
 * options, and the first bad value ends it with a text for the user. windowSize() and
 * applyToPlatformInfo() work from the fields parse() has stored, so they belong after it.
 */
#include "Zerezozu/Interface/App/CommandLine.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// A URL ("wheelwise://…", "https://…", "file:///…") or a path of an existing file, which becomes
// an absolute file URL. None, with `errorText` set, for anything else.
std::optional<QUrl> openArgument(const QString &argument, QString &errorText) {
    // Any leading scheme decides for a URL before the disk is looked at, so a file named
    // "notes:1.txt" has to be given as "./notes:1.txt" to be taken as a path.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(argument).hasMatch()) {
        const QUrl url(argument, QUrl::StrictMode);
        if (!url.isValid()) {
            errorText = QStringLiteral("Invalid URL: %1").arg(argument);
            return std::nullopt;
        }
        return url;
    }
    const QFileInfo file(argument);
    if (!file.exists()) {
        errorText = QStringLiteral("No such file: %1").arg(argument);
        return std::nullopt;
    }
    if (!file.isFile()) {
        // A folder, a pipe or a device: there, but nothing to open as a file.
        errorText = QStringLiteral("Not a regular file: %1").arg(argument);
        return std::nullopt;
    }
    // Made absolute and freed of "." and ".." parts, so the URL still names the same file in a
    // process with another working directory.
    return QUrl::fromLocalFile(QDir::cleanPath(file.absoluteFilePath()));
}

} // namespace

QSize CommandLine::windowSize(std::optional<QSize> availableArea) const {
    const QSize device = windowSize();
    // An area with a zero or negative side counts as none; scaling to it would leave no usable
    // window.
    if (!availableArea || availableArea->isEmpty()) {
        return device;
    }
    if (availableArea->width() >= device.width() && availableArea->height() >= device.height()) {
        return device;
    }
    // The tighter side decides. For a phone of 390×844 and an area of 1440×422, the height halves
    // to 422 and the width follows to 195.
    return device.scaled(*availableArea, Qt::KeepAspectRatio);
}

void CommandLine::applyToPlatformInfo() const {
    // Only values that were asked for are set, so an absent option leaves PlatformInfo's own
    // answer in place.
    if (systemVersion) {
        Platform::PlatformInfo::setSystemVersion(systemVersion);
    }
    if (idiom) {
        Platform::PlatformInfo::setDeviceIdiom(idiom);
    }
}

// `arguments` must begin with the program's name, as QCommandLineParser skips the first entry. Use
// `result` only when this returns true: it is filled along the way, so URLs accepted before a bad
// argument are still in it after a failure.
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
    const QCommandLineOption activityURL(
        QStringLiteral("activity-url"),
        QStringLiteral("Continue a web-browsing user activity of this web page."),
        QStringLiteral("url"));
    const QCommandLineOption activityID(
        QStringLiteral("activity-id"),
        QStringLiteral("Continue a user activity that opens the decision with this id."),
        QStringLiteral("id"));
    const QCommandLineOption shortcut(
        QStringLiteral("shortcut"),
        QStringLiteral("Start with a quick action, such as com.larkfen.shortcut.flipcoin."),
        QStringLiteral("identifier"));
    parser.addPositionalArgument(QStringLiteral("url-or-file"),
                                 QStringLiteral("Links, decision files (.wwcs) or archives (.wwud) "
                                                "to open."),
                                 QStringLiteral("[url-or-file...]"));
    parser.addOption(activityURL);
    parser.addOption(activityID);
    parser.addOption(shortcut);
    parser.addOption(screenshot);
    parser.addOption(tablet);
    parser.addOption(systemVersion);
    parser.addOption(idiom);

    // Unlike process(), parse() neither prints nor exits on a bad option, which leaves the
    // reaction to the caller.
    if (!parser.parse(arguments)) {
        errorText = parser.errorText();
        return false;
    }
    // Help takes the same way out as a usage error: false, with the help text in `errorText`. It
    // is checked before any value, so a bad file name does not hide it.
    if (parser.isSet(QStringLiteral("help"))) {
        errorText = parser.helpText();
        return false;
    }
    for (const QString &argument : parser.positionalArguments()) {
        const std::optional<QUrl> url = openArgument(argument, errorText);
        if (!url) {
            return false;
        }
        result.request.urls.append(*url);
    }
    // Both activity options describe one activity. AppURLHandler looks at the web page first, so
    // an id given along with it is carried but not used there.
    if (parser.isSet(activityURL) || parser.isSet(activityID)) {
        UserActivity activity;
        if (parser.isSet(activityURL)) {
            const QUrl url(parser.value(activityURL), QUrl::StrictMode);
            // The scheme is checked separately because "example.com/page" is a valid relative URL
            // to QUrl.
            if (!url.isValid() || url.scheme().isEmpty()) {
                errorText =
                    QStringLiteral("Invalid activity URL: %1").arg(parser.value(activityURL));
                return false;
            }
            activity.webpageURL = url;
        }
        if (parser.isSet(activityID)) {
            activity.userInfo.insert(QStringLiteral("zerezozuID"), parser.value(activityID));
        }
        result.request.userActivity = activity;
    }
    if (parser.isSet(shortcut)) {
        // Taken as given: an identifier of no quick action is ignored when the app starts.
        result.request.shortcut = parser.value(shortcut);
    }
    // Without the option the value is an empty string, so an empty path means that no screenshot
    // was asked for.
    result.screenshotPath = parser.value(screenshot);
    result.tablet = parser.isSet(tablet);

    if (parser.isSet(systemVersion)) {
        const QString text = parser.value(systemVersion);
        result.systemVersion = Platform::SystemVersion::parse(text.toStdString());
        if (!result.systemVersion) {
            errorText =
                QStringLiteral("Invalid system version: %1 (expected one such as 26.0)").arg(text);
            return false;
        }
    }
    if (parser.isSet(idiom)) {
        const QString text = parser.value(idiom);
        result.idiom = Platform::idiomFromName(text.toStdString());
        if (!result.idiom) {
            errorText = QStringLiteral("Invalid idiom: %1 (expected phone or pad)").arg(text);
            return false;
        }
    } else if (result.tablet) {
        // Reached only without --idiom, so an explicit choice wins: "--tablet --idiom phone" keeps
        // the 1024×1366 window but runs as a phone.
        result.idiom = Platform::DeviceIdiom::pad;
    }
    return true;
}
