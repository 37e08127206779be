/*
 * Presents screens and alerts for the rest of the interface and words errors, dates and the
 * version as text. present() finds the active window, anchors an action sheet's popover and hands
 * the screen to that window. showErrorAlert() takes its message from errorMessage() and presents
 * directly on the top screen, without the anchoring done in present(). Both do nothing when there
 * is nowhere to present.
 */
#include "Zerezozu/UI/Presentation/UIHelper.h"

#include "Zerezozu/Services/ZerezozuError.h"
#include "Zerezozu/UI/Presentation/AlertController.h"
#include "Zerezozu/UI/Presentation/PopoverPresentation.h"
#include "Zerezozu/UI/Presentation/PresentationHost.h"
#include "Zerezozu/UI/Presentation/UIApplication+Utils.h"
#include "Zerezozu/Utilities/AppVersion.h"
#include "ZerezozuCore/DateText.h"
#include "ZerezozuCore/Locale.h"

#include <QLocale>
#include <utility>

QString UIHelper::appVersion() {
    return AppVersion::text();
}

void UIHelper::present(std::unique_ptr<PresentedScreen> screen, QQuickItem *sourceView) {
    PresentationHost *const window = UIApplication::activeKeyWindow();
    // Returning here destroys the screen, as the parameter is its owner.
    if (window == nullptr || window->rootScreen() == nullptr || !screen) {
        return;
    }
    PresentedScreen *const presenter = window->presenterForNewScreen();

    auto *const alert = qobject_cast<AlertController *>(screen.get());
    if (alert != nullptr && alert->preferredStyle() == AlertController::AlertStyle::ActionSheet) {
        if (PopoverPresentation *const popover = alert->popoverPresentation()) {
            if (sourceView != nullptr) {
                popover->setSourceItem(sourceView);
                // The rectangle is in the source item's own coordinates, so it covers the whole
                // item.
                popover->setSourceRect(QRectF(0, 0, sourceView->width(), sourceView->height()));
            } else if (popover->sourceItem() == nullptr) {
                // With no source passed in or set beforehand, the popover is placed at the middle
                // of the presenter's view: a view of 400 by 800 gives the point (200, 400). An
                // empty rectangle marks no real control, hence no arrow.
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

QString UIHelper::errorMessage(const std::exception &error) {
    if (const auto *const zerezozuError = dynamic_cast<const ZerezozuError *>(&error)) {
        const QString description = zerezozuError->errorDescription();
        // An empty description falls through to what(), just as for errors of other types.
        if (!description.isEmpty()) {
            return description;
        }
    }
    return QString::fromUtf8(error.what());
}

// Only a missing title is replaced by the translated one; an empty string that was passed in stays
// empty.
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

// Passes on the name of the default QLocale, such as de_DE, so the text follows the app's locale.
QString UIHelper::dateTimeText(ZerezozuCore::Date date) {
    return QString::fromStdString(ZerezozuCore::abbreviatedDateShortTime(
        date.timeIntervalSince1970(), ZerezozuCore::Locale(QLocale().name().toStdString())));
}
