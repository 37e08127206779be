#pragma once

#include "ZerezozuCore/Date.h"

#include <QCoro/QCoroTask>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <exception>
#include <memory>
#include <optional>

class PresentedScreen;

// Helpers for code outside any particular screen: the app's version text, presenting a
// screen over whatever is on screen, and the standard error alert. Main thread only; never
// instantiated.
class UIHelper {
public:
    UIHelper() = delete;

    // The marketing version and the build number, as "2.4.1 (187)".
    static QString appVersion();

    // Presents `screen` over the top-most screen of the active window, though never over an
    // alert (the screen below the alert presents it). An action sheet shown as a popover
    // points at `sourceView` when one is given; without one, and unless it already has a
    // source, it is centred on the presenting screen without an arrow. Without a window
    // nothing is shown and the screen is dropped.
    static void present(std::unique_ptr<PresentedScreen> screen, QQuickItem *sourceView = nullptr);

    // An alert with the error's description and one "OK" button, over the top-most screen.
    // The title defaults to the localised "error_title". Without a window nothing is shown.
    static void showErrorAlert(const std::exception &error,
                               const std::optional<QString> &title = std::nullopt);

    // Opens a web address outside the app (the desktop's browser); when no program of the
    // desktop takes it, a toast says the link cannot be opened on this computer. Resolves to
    // whether it opened.
    static QCoro::Task<bool> openLink(QUrl url);
    // The toast of a link that no program of the desktop took.
    static void tellLinkNotOpened();

    // The message the error alert shows: for a ZerezozuError the text for its code, for a
    // provider's sign-in error a sentence for its kind, for any other error its own description.
    static QString errorMessage(const std::exception &error);

    // What the user reads when a file handed to the app cannot be opened: a sentence in their
    // language that names the file and says what is wrong with it, never the reader's own
    // description (a decoder's "dataCorrupted at []", a zip library's code), which is for the
    // log. `error` came from opening `file` as a file of `kind`. A backup's name without the
    // archive extension, and an archive without user data, get the short sentences of their
    // own that name no file.
    enum class FileKind {
        sharedDecision, // a shared decision, ".wwcs"
        backup,         // a user data archive, ".wwud"
    };
    static QString fileErrorMessage(const std::exception &error, const QUrl &file, FileKind kind);

    // An instant as the screens write a date with its time, in the app's locale (QLocale's
    // default: the language its texts are shown in): "Dec 16, 2026 at 3:04 PM".
    static QString dateTimeText(ZerezozuCore::Date date);
};
