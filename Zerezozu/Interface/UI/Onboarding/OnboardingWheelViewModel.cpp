#include "Zerezozu/Interface/UI/Onboarding/OnboardingWheelViewModel.h"

#include "Packages/SpinWheel/Quick/SpinWheelView.h"
#include "Packages/SpinWheel/Quick/Themes/SpinWheelThemes.h"
#include "Packages/SpinWheel/Sources/Config/SpinWheelConfig.h"
#include "Packages/SpinWheel/Sources/Palettes/WheelPalette.h"
#include "Zerezozu/Domain/Extensions/OptionWheelItem.h"
#include "Zerezozu/Domain/Extensions/Zerezozu+Utils.h"
#include "Zerezozu/Domain/Utilities/Haptic.h"

#include <QUuid>
#include <memory>
#include <utility>

OnboardingWheelViewModel::OnboardingWheelViewModel(QObject *parent)
    : OnboardingDemo(parent)
    , m_options(makeDefaultZerezozu().validOptions()) {}

OnboardingWheelViewModel::~OnboardingWheelViewModel() = default;

void OnboardingWheelViewModel::setOptions(std::vector<ZerezozuCore::Option> options) {
    m_options = std::move(options);
    configureWheel();
}

void OnboardingWheelViewModel::begin() {
    m_showWheel = true;
}

void OnboardingWheelViewModel::play() {
    m_spinTrigger = QUuid::createUuid().toString(QUuid::WithoutBraces);
    emit stateChanged();
    if (m_wheel) {
        m_wheel->setSpinTrigger(m_spinTrigger);
    }
}

void OnboardingWheelViewModel::makeWheel(QQuickItem *container) {
    if (!container || m_wheel) {
        return;
    }
    // Owned by the container, so it goes with the view.
    auto *wheel = new SpinWheel::SpinWheelView(container);
    m_wheel = wheel;
    const auto fill = [wheel, container] { wheel->setSize(container->size()); };
    connect(container, &QQuickItem::widthChanged, wheel, fill);
    connect(container, &QQuickItem::heightChanged, wheel, fill);
    fill();
    wheel->setOnResultChange([](const SpinWheel::SpinWheelItemPtr &) { Haptic::selection(); });
    wheel->setOnSpinEnd([](const SpinWheel::SpinWheelItemPtr &, double) {
        Haptic::notification(Platform::Haptics::NotificationFeedbackType::success);
    });
    configureWheel();
    emit wheelChanged();
    if (m_spinTrigger.isValid()) {
        wheel->setSpinTrigger(m_spinTrigger);
    }
}

QQuickItem *OnboardingWheelViewModel::wheelItem() const {
    return m_wheel;
}

void OnboardingWheelViewModel::configureWheel() {
    if (!m_wheel) {
        return;
    }
    SpinWheel::SpinWheelItems items;
    items.reserve(m_options.size());
    for (const ZerezozuCore::Option &option : m_options) {
        items.push_back(std::make_shared<OptionWheelItem>(option));
    }
    // The demo's own look, whatever the user's wheel settings.
    m_wheel->setConfig(SpinWheel::SpinWheelConfig(
        /*duplicateItems*/ true, /*hideWeights*/ false, spinDuration, /*allowsDragToSpin*/ true,
        SpinWheel::WheelPalette::vibrant(), SpinWheel::SpinWheelThemes::defaultTheme(),
        /*initialRotation*/ 0, SpinWheel::SpinWheelState::idle()));
    m_wheel->setItems(std::move(items));
}
