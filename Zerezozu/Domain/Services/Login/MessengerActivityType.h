#pragma once

#include <QString>

// The activity types the messengers are named by when something is shared to them: the share
// panel offers them, and the messenger services tell their targets apart by them.
namespace ActivityType {

inline const QString messages = QStringLiteral("com.apple.MobileSMS.ShareExtension");
inline const QString whatsApp = QStringLiteral("com.whatsapp.WhatsApp.ShareExtension");
inline const QString telegram = QStringLiteral("org.telegram.shareextension");
// A WeChat chat, and the WeChat timeline.
inline const QString wechat = QStringLiteral("com.tencent.xin.sharetimeline");
inline const QString wechatMoments = QStringLiteral("com.tencent.xin.Moments");
// A QQ chat, and QQ's Qzone.
inline const QString qq = QStringLiteral("com.tencent.mqq.ShareExtension");
inline const QString qzone = QStringLiteral("com.tencent.mqq.qzone");

} // namespace ActivityType
