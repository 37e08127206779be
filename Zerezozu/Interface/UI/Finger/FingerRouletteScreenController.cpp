/*
 * Turns the view model's request flag into an alert on the presentation host. sync() runs on each
 * change of the model and whenever the model or host is replaced, and it presents only when the
 * flag is set, a host exists and no alert is up. Closing the alert, or failing to present it,
 * lowers the flag again.
 */
#include "Zerezozu/Interface/UI/Finger/FingerRouletteScreenController.h"

#include "Zerezozu/Interface/Resources/Strings.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"

#include <memory>

FingerRouletteScreenController::FingerRouletteScreenController(QObject *parent)
    : QObject(parent) {}

FingerRouletteScreenController::~FingerRouletteScreenController() {
    if (m_alert) {
        m_alert->dismiss(false);
    }
}

void FingerRouletteScreenController::setViewModel(FingerRouletteViewModel *viewModel) {
    if (m_viewModel == viewModel) {
        return;
    }
    disconnect(m_connection);
    m_viewModel = viewModel;
    if (viewModel) {
        m_connection = connect(viewModel, &FingerRouletteViewModel::changed, this,
                               &FingerRouletteScreenController::sync);
    }
    emit viewModelChanged();
    sync();
}

void FingerRouletteScreenController::setPresentationHost(PresentationHost *host) {
    if (m_host == host) {
        return;
    }
    m_host = host;
    emit presentationHostChanged();
    // The request may have been raised before there was a host; it is served now.
    sync();
}

QString FingerRouletteScreenController::tooManyTouchesTitle() {
    //% "Too many players"
    return qtTrId("touch_too_many_players");
}

QString FingerRouletteScreenController::tooManyTouchesMessage() {
    return Strings::touchEnableTapMode(FingerRouletteViewModel::playerLimit());
}

void FingerRouletteScreenController::sync() {
    if (!m_viewModel || !m_viewModel->isPresentingTooManyTouchesAlert() || m_alert || !m_host) {
        return;
    }
    auto alert = std::make_unique<AlertController>(tooManyTouchesTitle(), tooManyTouchesMessage());
    //% "OK"
    alert->addAction({qtTrId("common_ok"), AlertAction::Style::Default, {}});
    AlertController *shown = alert.get();
    connect(shown, &PresentedScreen::willDisappear, this, [this, shown] {
        // m_alert is emptied before the flag, because lowering the flag emits changed and so runs
        // sync() again.
        if (m_alert == shown) {
            m_alert = nullptr;
        }
        if (m_viewModel) {
            m_viewModel->setPresentingTooManyTouchesAlert(false);
        }
    });
    if (m_host->present(std::move(alert), m_host->presenterForNewScreen())) {
        m_alert = shown;
    } else {
        // A flag left up would make the setter ignore the next request as no change, and no later
        // alert would be triggered by it.
        m_viewModel->setPresentingTooManyTouchesAlert(false);
    }
}
