#include "Zerezozu/Interface/UI/Presentation/UIHelper.h"

#include "Platform/ProviderApps/ProviderApp.h"
#include "Platform/UrlOpener/UrlOpener.h"
#include "Zerezozu/Domain/Managers/BackupManager.h"
#include "Zerezozu/Domain/Services/ZerezozuError.h"
#include "Zerezozu/Domain/Store/ZerezozuStoreError.h"
#include "Zerezozu/Domain/Utilities/AppVersion.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/HUD.h"
#include "Zerezozu/Interface/UI/Presentation/PopoverPresentation.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/Presentation/UIApplication+Utils.h"
#include "ZerezozuCore/DateText.h"
#include "ZerezozuCore/Locale.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <filesystem>
#include <system_error>
#include <utility>

QString UIHelper::appVersion() {
    return AppVersion::text();
}

void UIHelper::present(std::unique_ptr<PresentedScreen> screen, QQuickItem *sourceView) {
    PresentationHost *const window = UIApplication::activeKeyWindow();
    if (window == nullptr || window->rootScreen() == nullptr || !screen) {
        return;
    }
    PresentedScreen *const presenter = window->presenterForNewScreen();

    auto *const alert = qobject_cast<AlertController *>(screen.get());
    if (alert != nullptr && alert->preferredStyle() == AlertController::AlertStyle::ActionSheet) {
        if (PopoverPresentation *const popover = alert->popoverPresentation()) {
            if (sourceView != nullptr) {
                popover->setSourceItem(sourceView);
                popover->setSourceRect(QRectF(0, 0, sourceView->width(), sourceView->height()));
            } else if (popover->sourceItem() == nullptr) {
                QQuickItem *const anchor = presenter->view();
                const qreal width = anchor != nullptr ? anchor->width() : 0;
                const qreal height = anchor != nullptr ? anchor->height() : 0;
                popover->setSourceItem(anchor);
                popover->setSourceRect(QRectF(width / 2, height / 2, 0, 0));
                popover->setArrowPermitted(false);
            }
        }
    }
    window->present(std::move(screen), presenter, true);
}

QCoro::Task<bool> UIHelper::openLink(QUrl url) {
    const bool opened = co_await Platform::urlOpener().open(std::move(url));
    if (!opened) {
        tellLinkNotOpened();
    }
    co_return opened;
}

void UIHelper::tellLinkNotOpened() {
    // A desktop without a browser (or one that refuses the address) would otherwise leave the
    // tap without an answer.
    //% "This link cannot be opened on this computer."
    HUD::showText(qtTrId("settings_link_not_opened"));
}

QString UIHelper::errorMessage(const std::exception &error) {
    if (const auto *const zerezozuError = dynamic_cast<const ZerezozuError *>(&error)) {
        const QString description = zerezozuError->errorDescription();
        if (!description.isEmpty()) {
            return description;
        }
    }
    // A provider's own text carries its error codes, which mean nothing to the user.
    if (const auto *const signIn =
            dynamic_cast<const Platform::ProviderApps::SignInError *>(&error)) {
        using Code = Platform::ProviderApps::SignInError::Code;
        switch (signIn->code()) {
        case Code::canceled:
        case Code::denied:
            //% "The sign-in was cancelled."
            return qtTrId("error_sign_in_cancelled");
        case Code::notInstalled:
            //% "This way of signing in is not available on this device."
            return qtTrId("error_sign_in_unavailable");
        case Code::failed:
        case Code::notHandled:
            break;
        }
        //% "Signing in did not work. Please try again."
        return qtTrId("error_sign_in_failed");
    }
    return QString::fromUtf8(error.what());
}

QString UIHelper::fileErrorMessage(const std::exception &error, const QUrl &file, FileKind kind) {
    const QString name =
        QFileInfo(file.isLocalFile() ? file.toLocalFile() : file.path()).fileName();
    if (const auto *const failure =
            dynamic_cast<const std::filesystem::filesystem_error *>(&error)) {
        const std::error_code code = failure->code();
        if (code == std::errc::no_such_file_or_directory) {
            //% "“%1” cannot be found."
            return qtTrId("file_error_missing").arg(name);
        }
        if (code == std::errc::file_too_large) {
            //% "“%1” is too large to be opened."
            return qtTrId("file_error_too_large").arg(name);
        }
        if (code == std::errc::invalid_argument) {
            //% "“%1” is not a file that can be opened."
            return qtTrId("file_error_not_a_file").arg(name);
        }
        //% "“%1” could not be read."
        return qtTrId("file_error_unreadable").arg(name);
    }
    if (const auto *const fileError = dynamic_cast<const BackupManager::FileError *>(&error)) {
        if (fileError->code() == BackupManager::FileError::Code::fileReadNoSuchFile) {
            return qtTrId("file_error_missing").arg(name);
        }
        if (kind == FileKind::backup &&
            fileError->code() == BackupManager::FileError::Code::fileReadInvalidFileName) {
            //% "The file couldn’t be opened because the file name is invalid."
            return qtTrId("file_error_invalid_file_name");
        }
    }
    // An archive that holds no user data: the store's own description, as it stands.
    if (kind == FileKind::backup && dynamic_cast<const ZerezozuStoreError *>(&error) != nullptr) {
        //% "Invalid backup file"
        return qtTrId("file_error_invalid_backup");
    }
    // What is left is the content: not JSON, not an archive, a record without its fields.
    if (kind == FileKind::backup) {
        //% "“%1” cannot be opened: it is damaged, or it is not a Wheelwise backup."
        return qtTrId("file_error_damaged_backup").arg(name);
    }
    //% "“%1” cannot be opened: it is damaged, or it is not a shared decision."
    return qtTrId("file_error_damaged_decision").arg(name);
}

void UIHelper::showErrorAlert(const std::exception &error, const std::optional<QString> &title) {
    PresentedScreen *const top = UIApplication::topViewController();
    if (top == nullptr) {
        return;
    }
    //% "Error"
    auto alert = std::make_unique<AlertController>(title.value_or(qtTrId("error_title")),
                                                   errorMessage(error));
    //% "OK"
    alert->addAction({qtTrId("common_ok"), AlertAction::Style::Default, {}});
    top->present(std::move(alert), true);
}

QString UIHelper::dateTimeText(ZerezozuCore::Date date) {
    return QString::fromStdString(ZerezozuCore::abbreviatedDateShortTime(
        date.timeIntervalSince1970(), ZerezozuCore::Locale(QLocale().name().toStdString())));
}
