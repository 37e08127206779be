#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What the app was asked to do on its command line.
struct CommandLine {
    // Write the first finished frame to this PNG file and exit.
    QString screenshotPath;
    // Open a tablet-sized window instead of a phone-sized one.
    bool tablet = false;

    QSize windowSize() const { return tablet ? QSize(1024, 1366) : QSize(390, 844); }

    // Parses the arguments; on a usage error returns false and sets `errorText`.
    static bool parse(const QStringList &arguments, CommandLine &result, QString &errorText);
};
