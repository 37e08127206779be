#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelScreenController.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Extensions/Zerezozu+Utils.h"
#include "Zerezozu/Domain/Managers/StorageManager.h"
#include "Zerezozu/Domain/Store/ZerezozuStore.h"
#include "Zerezozu/Interface/UI/Common/DeviceShake.h"
#include "Zerezozu/Interface/UI/Presentation/AlertController.h"
#include "Zerezozu/Interface/UI/Presentation/ConfirmationPrompt.h"
#include "Zerezozu/Interface/UI/Presentation/PresentationHost.h"
#include "Zerezozu/Interface/UI/ZerezozuWheel/ZerezozuWheelViewModel.h"

ZerezozuWheelScreenController::ZerezozuWheelScreenController(QObject *parent)
    : QObject(parent) {
    connect(&DeviceShake::shared(), &DeviceShake::deviceDidShake, this,
            &ZerezozuWheelScreenController::handleShake);
}

ZerezozuWheelScreenController::~ZerezozuWheelScreenController() = default;

void ZerezozuWheelScreenController::setViewModel(ZerezozuWheelViewModel *viewModel) {
    if (m_viewModel == viewModel) {
        return;
    }
    m_viewModel = viewModel;
    emit viewModelChanged();
}

void ZerezozuWheelScreenController::setPresentationHost(PresentationHost *host) {
    if (m_host == host) {
        return;
    }
    disconnect(m_screensConnection);
    m_host = host;
    if (host) {
        m_screensConnection = connect(host, &PresentationHost::screensChanged, this,
                                      &ZerezozuWheelScreenController::updateCovered);
    }
    updateCovered();
    emit presentationHostChanged();
}

void ZerezozuWheelScreenController::setShown(bool shown) {
    if (m_isShown == shown) {
        return;
    }
    m_isShown = shown;
    emit isAppearingChanged();
}

void ZerezozuWheelScreenController::updateCovered() {
    bool covered = false;
    if (m_host) {
        for (const PresentedScreen *screen : m_host->presentedScreens()) {
            // A cover on its way out gives the screen back as it starts to leave.
            if (screen->style() == PresentedScreen::Style::FullScreen &&
                !screen->isBeingDismissed() && screen->phase() != PresentedScreen::Phase::Hidden) {
                covered = true;
                break;
            }
        }
    }
    if (covered == m_isCovered) {
        return;
    }
    m_isCovered = covered;
    emit isAppearingChanged();
}

void ZerezozuWheelScreenController::requestReset() {
    if (!m_viewModel) {
        return;
    }
    if (m_viewModel->resetRequiresConfirmation()) {
        setActiveAlert(ActiveAlert::resetWheel);
    } else {
        m_viewModel->resetWheel();
    }
}

void ZerezozuWheelScreenController::requestShuffleConfirmation() {
    if (!m_shuffleDelay) {
        m_shuffleDelay = std::make_unique<ZerezozuCore::Delay>();
    }
    m_shuffleDelay->start(shuffleAlertDelay, [this] { setActiveAlert(ActiveAlert::shuffle); });
}

void ZerezozuWheelScreenController::handleShake() {
    if (isAppearing()) {
        setActiveAlert(ActiveAlert::shuffle);
    }
}

void ZerezozuWheelScreenController::setActiveAlert(ActiveAlert alert) {
    if (m_activeAlert == alert) {
        return;
    }
    // One alert at a time: a new request replaces the one on screen.
    if (m_alert) {
        AlertController *previous = m_alert;
        m_alert = nullptr;
        previous->dismiss(false);
    }
    m_activeAlert = alert;
    emit activeAlertChanged();
    if (alert != ActiveAlert::none) {
        presentAlert();
    }
}

void ZerezozuWheelScreenController::presentAlert() {
    if (!m_host) {
        return;
    }
    const bool shuffle = m_activeAlert == ActiveAlert::shuffle;
    //% "Shuffle the options?"
    const QString shuffleTitle = qtTrId("zerezozu_shuffle_alert");
    //% "Reset the wheel and enable every option?"
    const QString resetTitle = qtTrId("zerezozu_reset_wheel_alert");
    //% "Shuffle"
    const QString shuffleButton = qtTrId("zerezozu_shuffle");
    //% "Reset"
    const QString resetButton = qtTrId("zerezozu_reset_wheel");
    const QPointer<ZerezozuWheelViewModel> viewModel = m_viewModel;
    std::unique_ptr<AlertController> alert =
        ConfirmationPrompt{.title = shuffle ? shuffleTitle : resetTitle,
                           .confirmTitle = shuffle ? shuffleButton : resetButton,
                           .destructive = false,
                           .actionSheet = false}
            .makeAlert([viewModel, shuffle](bool confirmed) {
                if (!confirmed || !viewModel) {
                    return;
                }
                if (shuffle) {
                    viewModel->shuffleWheel();
                } else {
                    viewModel->resetWheel();
                }
            });
    AlertController *shown = alert.get();
    connect(shown, &PresentedScreen::willDisappear, this, [this, shown] {
        if (m_alert == shown) {
            m_alert = nullptr;
            setActiveAlert(ActiveAlert::none);
        }
    });
    if (m_host->present(std::move(alert), m_host->presenterForNewScreen())) {
        m_alert = shown;
    } else {
        setActiveAlert(ActiveAlert::none);
    }
}

bool ZerezozuWheelScreenController::hasHistoryStorage() const {
    return Platform::PlatformInfo::isAtLeast(17) && StorageManager::shared().modelContainer();
}

QVariant ZerezozuWheelScreenController::zerezozuToShare() const {
    const ZerezozuWheelViewModel *viewModel = m_viewModel.data();
    const ZerezozuStore *store = viewModel != nullptr ? viewModel->zerezozuStore() : nullptr;
    std::optional<ZerezozuCore::Zerezozu> key =
        store != nullptr ? store->userData().keyZerezozu() : std::nullopt;
    return QVariant::fromValue(key ? std::move(*key) : makeDefaultZerezozu());
}
