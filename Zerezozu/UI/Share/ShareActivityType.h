#pragma once

#include "Platform/ShareSheet/ActivityType.h"

#include <QString>
#include <QStringList>

// The activity types every channel of sharing is named by: the messengers, the app's own copy
// activities, the panel's hand-over to the system sheet, and the system's own.
namespace ActivityType {

inline const QString messages = QStringLiteral("com.apple.MobileSMS.ShareExtension");
inline const QString whatsApp = QStringLiteral("com.whatsapp.WhatsApp.ShareExtension");
inline const QString telegram = QStringLiteral("org.telegram.shareextension");
inline const QString addToiCloudDrive = Platform::ShareSheet::SystemActivityType::addToiCloudDrive;
inline const QString wechat = QStringLiteral("com.tencent.xin.sharetimeline");
inline const QString qq = QStringLiteral("com.tencent.mqq.ShareExtension");
inline const QString copyAsPlainText = QStringLiteral("com.larkfen.zerezozu.CopyAsPlainText");
inline const QString copyLink = QStringLiteral("com.larkfen.zerezozu.CopyLink");
inline const QString wechatMoments = QStringLiteral("com.tencent.xin.Moments");
inline const QString qzone = QStringLiteral("com.tencent.mqq.qzone");
inline const QString system = QStringLiteral("com.larkfen.zerezozu.System");

inline const QString airDrop = Platform::ShareSheet::SystemActivityType::airDrop;
inline const QString print = Platform::ShareSheet::SystemActivityType::print;
inline const QString saveToCameraRoll = Platform::ShareSheet::SystemActivityType::saveToCameraRoll;
inline const QString assignToContact = Platform::ShareSheet::SystemActivityType::assignToContact;

} // namespace ActivityType
