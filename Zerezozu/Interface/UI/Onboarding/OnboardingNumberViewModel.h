#pragma once

#include "Zerezozu/Domain/Utilities/EaseOutTimer.h"
#include "Zerezozu/Interface/UI/Onboarding/OnboardingDemo.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The number demo of the introduction: the first time its page is current it waits half a
// second, then counts through random numbers, slowing down, and always settles on 42. Haptics
// only; nothing is recorded. Leaving the screen freezes the count where it is. Main thread
// only; the pause and the count run on the main scheduler.
class OnboardingNumberViewModel : public OnboardingDemo {
    Q_OBJECT
    QML_ELEMENT
    // The number shown: its digits, or the empty text before the count.
    Q_PROPERTY(QString text READ text NOTIFY stateChanged)
    Q_PROPERTY(bool counting READ isCounting NOTIFY stateChanged)
    // Larger on a tablet than on a phone.
    Q_PROPERTY(int fontPixelSize READ fontPixelSize CONSTANT)

public:
    static constexpr double countDuration = 2.5;
    static constexpr int finalResult = 42;

    explicit OnboardingNumberViewModel(QObject *parent = nullptr);
    ~OnboardingNumberViewModel() override;

    std::optional<int> result() const { return m_result; }
    QString text() const { return m_result ? QString::number(*m_result) : QString(); }
    bool isCounting() const { return m_timer && m_timer->isRunning(); }
    static int fontPixelSize();

    // The view left the screen: no further numbers.
    Q_INVOKABLE void stopTimer();

    // One call of the count's timer; the last one (`finished`) settles the number.
    void handleTick(bool finished);

protected:
    // The count starts.
    void play() override;

private:
    std::unique_ptr<EaseOutTimer> m_timer;
    std::optional<int> m_result;
};
