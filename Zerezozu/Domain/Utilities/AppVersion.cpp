/*
 * Joins the platform's version and build number into one text, asking the platform again on each
 * call.
 */
#include "Zerezozu/Domain/Utilities/AppVersion.h"

#include "Platform/PlatformInfo/PlatformInfo.h"

namespace AppVersion {

QString text() {
    return QStringLiteral("%1 (%2)").arg(
        QString::fromStdString(Platform::PlatformInfo::appVersion()),
        QString::fromStdString(Platform::PlatformInfo::buildNumber()));
}

} // namespace AppVersion
