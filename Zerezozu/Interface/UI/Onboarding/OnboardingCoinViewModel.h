#pragma once

#include "Zerezozu/Domain/Models/CoinSide.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingDemo.h"
#include "ZerezozuCore/Delay.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The coin demo of the introduction: the first time its page is current the coin (always the
// first design) fades in after a quarter of a second and, a quarter of a second later, flips
// to a random side. A tap or an upward swipe flips it again, each time anew. Haptics only:
// nothing is counted or recorded. Main thread only; the pauses run on the main scheduler.
class OnboardingCoinViewModel : public OnboardingDemo {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool showCoin READ showCoin NOTIFY stateChanged)
    // "heads", "tails" or "" (none): the side the coin is to land on.
    Q_PROPERTY(QString targetFlipSide READ qmlTargetFlipSide NOTIFY stateChanged)

public:
    explicit OnboardingCoinViewModel(QObject *parent = nullptr);
    ~OnboardingCoinViewModel() override;

    bool showCoin() const { return m_showCoin; }
    std::optional<CoinSide> targetFlipSide() const { return m_targetFlipSide; }

    // The coin's flip request: a new flip to a random side, replacing one that still runs.
    Q_INVOKABLE void flipToRandomSide();
    // The coin's animation started: a medium impact now, the success haptic a second later.
    Q_INVOKABLE void flipHaptics();
    // The coin landed.
    Q_INVOKABLE void flipDidEnd();

protected:
    void begin() override;
    void play() override;

private:
    QString qmlTargetFlipSide() const;

    ZerezozuCore::Delay m_showDelay;
    bool m_showCoin = false;
    std::optional<CoinSide> m_targetFlipSide;
};
