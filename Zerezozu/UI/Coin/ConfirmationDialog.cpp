/*
 * Shows an action sheet with a destructive and a cancel button through a presentation host and
 * reports the choice as a signal. open builds the sheet, watches for its disappearance and then
 * presents it. The dialog counts as open only once the host has accepted the sheet, and until the
 * sheet is about to disappear.
 */
#include "Zerezozu/UI/Coin/ConfirmationDialog.h"

#include "Zerezozu/UI/Presentation/AlertAction.h"
#include "Zerezozu/UI/Presentation/AlertController.h"
#include "Zerezozu/UI/Presentation/PresentationHost.h"

#include <memory>

ConfirmationDialog::ConfirmationDialog(QObject *parent)
    : QObject(parent) {}

bool ConfirmationDialog::open() {
    if (!m_host || m_open) {
        return false;
    }
    auto alert = std::make_unique<AlertController>(m_title, QString(),
                                                   AlertController::AlertStyle::ActionSheet);
    // The sheet is handed to the host and may outlive this dialog, so its buttons check a guarded
    // pointer.
    const QPointer<ConfirmationDialog> self(this);
    alert->addAction({m_destructiveTitle, AlertAction::Style::Destructive, [self] {
                          if (self) {
                              emit self->confirmed();
                          }
                      }});
    //% "Cancel"
    alert->addAction({m_cancelTitle.isEmpty() ? qtTrId("common_cancel") : m_cancelTitle,
                      AlertAction::Style::Cancel, [self] {
                          if (self) {
                              emit self->cancelled();
                          }
                      }});
    // Taken before the move below empties alert.
    AlertController *shown = alert.get();
    connect(shown, &PresentedScreen::willDisappear, this, [this] { setOpen(false); });
    if (!m_host->present(std::move(alert), m_host->presenterForNewScreen())) {
        return false;
    }
    setOpen(true);
    return true;
}

void ConfirmationDialog::setOpen(bool open) {
    if (m_open == open) {
        return;
    }
    m_open = open;
    emit isOpenChanged();
}
