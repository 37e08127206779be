#include "Zerezozu/Interface/UI/Coin/ConfirmationDialog.h"

#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/ConfirmationPrompt.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"

#include <memory>

ConfirmationDialog::ConfirmationDialog(QObject *parent)
    : QObject(parent) {}

bool ConfirmationDialog::open() {
    if (!m_host || m_open) {
        return false;
    }
    const QPointer<ConfirmationDialog> self(this);
    std::unique_ptr<AlertController> alert = ConfirmationPrompt{.title = m_title,
                                                                .confirmTitle = m_destructiveTitle,
                                                                .cancelTitle = m_cancelTitle}
                                                 .makeAlert([self](bool confirmed) {
                                                     if (!self) {
                                                         return;
                                                     }
                                                     if (confirmed) {
                                                         emit self->confirmed();
                                                     } else {
                                                         emit self->cancelled();
                                                     }
                                                 });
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
