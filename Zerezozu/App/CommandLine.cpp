#include "Zerezozu/App/CommandLine.h"

#include <QCommandLineParser>

bool CommandLine::parse(const QStringList &arguments, CommandLine &result, QString &errorText) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Wheelwise: small decisions, made at random"));
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Render the first frame once start-up is done, write it as PNG and exit."),
        QStringLiteral("file"));
    const QCommandLineOption tablet(QStringLiteral("tablet"),
                                    QStringLiteral("Open a tablet-sized window (1024×1366)."));
    parser.addOption(screenshot);
    parser.addOption(tablet);

    if (!parser.parse(arguments)) {
        errorText = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        errorText = parser.helpText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        errorText = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }
    result.screenshotPath = parser.value(screenshot);
    result.tablet = parser.isSet(tablet);
    return true;
}
