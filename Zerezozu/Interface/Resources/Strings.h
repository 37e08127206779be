#pragma once

#include <QString>
#include <QtGlobal>

// The localised texts that take arguments, one function per text. Each gives the text of the
// current language with the arguments filled in; a text the translations lack shows its
// arguments alone. Texts without arguments are looked up by their key directly:
// qtTrId("common_ok") in C++, qsTrId("common_ok") in QML.
namespace Strings {

QString importUserDataNDuplicatedWheels(qint64 count);
QString zerezozuOptionCount(qint64 count);
QString zerezozuImportOptionSuccessfully(qint64 count);
QString zerezozuOptionRemovedDuplicated(qint64 count);
QString zerezozuEditorImportPlaceholder(const QString &delimiters);
QString wheelGallerySaveCount(qint64 count);
QString touchTipTapMode(qint64 playerLimit);
QString touchEnableTapMode(qint64 playerLimit);
QString loginAgreeTermsAndPrivacy(const QString &terms, const QString &privacy);
QString loginAgreeTermsAndPrivacyTip(const QString &terms, const QString &privacy);
QString syncStatusLastSyncedAt(const QString &relativeTime);
QString syncStatusFailedWithError(const QString &errorDescription);

} // namespace Strings
