#include "Zerezozu/Interface/Resources/Strings.h"

#include <algorithm>
#include <limits>

namespace {

// The plural form is chosen by an int; the number itself is written in full.
int pluralCount(qint64 count) {
    return static_cast<int>(std::clamp<qint64>(count, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

// qtTrId() answers with the key itself when no translation has the text.
bool isMissing(const QString &text, const char *key) {
    return text == QLatin1String(key);
}

QString counted(const QString &format, const char *key, qint64 count) {
    return isMissing(format, key) ? QString::number(count) : format.arg(count);
}

QString withText(const QString &format, const char *key, const QString &argument) {
    return isMissing(format, key) ? argument : format.arg(argument);
}

QString withTexts(const QString &format, const char *key, const QString &first,
                  const QString &second) {
    return isMissing(format, key) ? first + second : format.arg(first, second);
}

} // namespace

namespace Strings {

QString importUserDataNDuplicatedWheels(qint64 count) {
    //% "%1 wheel(s) already exist"
    return counted(qtTrId("import_user_data_n_duplicated_wheels", pluralCount(count)),
                   "import_user_data_n_duplicated_wheels", count);
}

QString zerezozuOptionCount(qint64 count) {
    //% "%1 option(s)"
    return counted(qtTrId("zerezozu_option_count", pluralCount(count)), "zerezozu_option_count",
                   count);
}

QString zerezozuImportOptionSuccessfully(qint64 count) {
    //% "Imported %1 option(s)"
    return counted(qtTrId("zerezozu_import_option_successfully", pluralCount(count)),
                   "zerezozu_import_option_successfully", count);
}

QString zerezozuOptionRemovedDuplicated(qint64 count) {
    //% "Removed %1 duplicate option(s)"
    return counted(qtTrId("zerezozu_option_removed_duplicated", pluralCount(count)),
                   "zerezozu_option_removed_duplicated", count);
}

QString zerezozuEditorImportPlaceholder(const QString &delimiters) {
    //% "Paste or type options, separated by %1"
    return withText(qtTrId("zerezozu_editor_import_placeholder"),
                    "zerezozu_editor_import_placeholder", delimiters);
}

QString wheelGallerySaveCount(qint64 count) {
    //% "%1 save(s)"
    return counted(qtTrId("wheel_gallery_save_count", pluralCount(count)),
                   "wheel_gallery_save_count", count);
}

QString touchTipTapMode(qint64 playerLimit) {
    // The number is the limit of holding fingers, which tap mode lifts.
    //% "Tap the screen to add players one by one instead of holding fingers on it, with no "
    //% "limit on players (holding, the screen follows at most %1 fingers)."
    return counted(qtTrId("touch_tip_tap_mode", pluralCount(playerLimit)), "touch_tip_tap_mode",
                   playerLimit);
}

QString touchEnableTapMode(qint64 playerLimit) {
    //% "The screen can follow at most %1 fingers at once. Turn on tap mode in the options to add
    // players by tapping."
    return counted(qtTrId("touch_enable_tap_mode", pluralCount(playerLimit)),
                   "touch_enable_tap_mode", playerLimit);
}

QString loginAgreeTermsAndPrivacy(const QString &terms, const QString &privacy) {
    //% "I have read and agree to the %1 and the %2"
    return withTexts(qtTrId("login_agree_terms_and_privacy"), "login_agree_terms_and_privacy",
                     terms, privacy);
}

QString loginAgreeTermsAndPrivacyTip(const QString &terms, const QString &privacy) {
    //% "Please read and agree to the %1 and the %2 before you sign in."
    return withTexts(qtTrId("login_agree_terms_and_privacy_tip"),
                     "login_agree_terms_and_privacy_tip", terms, privacy);
}

QString syncStatusLastSyncedAt(const QString &relativeTime) {
    //% "Last synced %1"
    return withText(qtTrId("sync_status_last_synced_at"), "sync_status_last_synced_at",
                    relativeTime);
}

QString syncStatusFailedWithError(const QString &errorDescription) {
    //% "Sync failed: %1"
    return withText(qtTrId("sync_status_failed_with_error"), "sync_status_failed_with_error",
                    errorDescription);
}

} // namespace Strings
