#pragma once

#include "Zerezozu/Utilities/EaseOutTimer.h"
#include "ZerezozuCore/Delay.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// The number demo of the introduction: the first time its page is current it waits half a
// second, then counts through random numbers, slowing down, and always settles on 42. Haptics
// only; nothing is recorded. Leaving the screen freezes the count where it is. Main thread
// only; the pause and the count run on the main scheduler.
class OnboardingNumberViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isActive READ isActive WRITE setActive NOTIFY isActiveChanged)
    Q_PROPERTY(bool hasAnimated READ hasAnimated NOTIFY stateChanged)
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

    bool isActive() const { return m_isActive; }
    void setActive(bool active);
    bool hasAnimated() const { return m_hasAnimated; }
    std::optional<int> result() const { return m_result; }
    QString text() const { return m_result ? QString::number(*m_result) : QString(); }
    bool isCounting() const { return m_timer && m_timer->isRunning(); }
    static int fontPixelSize();

    Q_INVOKABLE void appeared();
    // The view left the screen: no further numbers.
    Q_INVOKABLE void stopTimer();

    // One call of the count's timer; the last one (`finished`) settles the number.
    void handleTick(bool finished);

signals:
    void isActiveChanged();
    void stateChanged();

private:
    void runDemo();
    void startCount();

    ZerezozuCore::Delay m_pause;
    std::unique_ptr<EaseOutTimer> m_timer;
    bool m_isActive = false;
    bool m_hasAnimated = false;
    std::optional<int> m_result;
};
