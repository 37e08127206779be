#pragma once

#include "Zerezozu/Domain/Services/Login/MessengerActivityType.h"

#include <QString>

// The activity types every channel of sharing is named by: the messengers (their own header,
// which the messenger services share), the app's own copy activities and the panel's hand-over
// to the system sheet. The system's own are Platform::ShareSheet::SystemActivityType.
namespace ActivityType {

inline const QString copyAsPlainText = QStringLiteral("com.larkfen.zerezozu.CopyAsPlainText");
inline const QString copyLink = QStringLiteral("com.larkfen.zerezozu.CopyLink");
inline const QString system = QStringLiteral("com.larkfen.zerezozu.System");

} // namespace ActivityType
