#pragma once

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Interface/App/LaunchRequest.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// What the app was asked to do on its command line.
struct CommandLine {
    // Write the first finished frame to this PNG file and exit.
    QString screenshotPath;
    // Open a tablet-sized window instead of a phone-sized one.
    bool tablet = false;
    // Run as on this system version (--system-version 17.4).
    std::optional<Platform::SystemVersion> systemVersion;
    // Run as on this kind of device (--idiom phone|pad); --tablet alone means pad.
    std::optional<Platform::DeviceIdiom> idiom;
    // What to open: URLs and files (positional arguments; a path becomes an absolute file URL),
    // a user activity (--activity-url, --activity-id) and a quick action (--shortcut).
    LaunchRequest request;

    // The device's size: the window's, where the screen has room for it.
    QSize windowSize() const { return tablet ? QSize(1024, 1366) : QSize(390, 844); }
    // The window's size on a real screen with this available area (none without a real
    // screen, and for screenshots): the device's size, scaled down with its aspect kept to fit
    // the area when the area is smaller; never scaled up.
    QSize windowSize(std::optional<QSize> availableArea) const;

    // Makes PlatformInfo answer with the system version and idiom asked for, where one was.
    void applyToPlatformInfo() const;

    // Parses the arguments; on a usage error returns false and sets `errorText`.
    static bool parse(const QStringList &arguments, CommandLine &result, QString &errorText);
};
