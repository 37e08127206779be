#pragma once

#include <QString>

// The identifiers of the system's own activities. The desktop sheet offers copy, save to a file,
// open and mail; the others exist so that callers can exclude them, as they would on a phone.
namespace Platform::ShareSheet::SystemActivityType {

inline const QString airDrop = QStringLiteral("com.apple.UIKit.activity.AirDrop");
inline const QString print = QStringLiteral("com.apple.UIKit.activity.Print");
inline const QString saveToCameraRoll = QStringLiteral("com.apple.UIKit.activity.SaveToCameraRoll");
inline const QString assignToContact = QStringLiteral("com.apple.UIKit.activity.AssignToContact");
inline const QString copyToPasteboard = QStringLiteral("com.apple.UIKit.activity.CopyToPasteboard");
inline const QString mail = QStringLiteral("com.apple.UIKit.activity.Mail");
// Saving the shared file into a folder the user chooses.
inline const QString addToiCloudDrive = QStringLiteral("com.apple.CloudDocsUI.AddToiCloudDrive");
// Opening the shared link or file with the desktop's default program for it.
inline const QString openInDefaultApp = QStringLiteral("org.freedesktop.xdg-open");

} // namespace Platform::ShareSheet::SystemActivityType
