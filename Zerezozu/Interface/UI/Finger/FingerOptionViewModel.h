#pragma once

#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// What the finger options sheet shows and writes: how many fingers win, tap mode and the roll's
// duration. Each row reads the published preference; each change reads the stored record
// afresh, sets its one field and stores the record back at once. Main thread only.
class FingerOptionViewModel : public PreferenceOptionModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int touchWinners READ touchWinners WRITE setTouchWinners NOTIFY changed)
    Q_PROPERTY(bool isTapMode READ isTapMode WRITE setTapMode NOTIFY changed)
    // Whole seconds: a stored fraction is dropped.
    Q_PROPERTY(
        int animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY changed)
    Q_PROPERTY(QString animationDurationText READ animationDurationText NOTIFY changed)
    // The tap mode row's footer, with the device's player limit.
    Q_PROPERTY(QString tapModeFooter READ tapModeFooter CONSTANT)
    Q_PROPERTY(int minimumWinners READ minimumWinners CONSTANT)
    Q_PROPERTY(int maximumWinners READ maximumWinners CONSTANT)
    Q_PROPERTY(int minimumDuration READ minimumDuration CONSTANT)
    Q_PROPERTY(int maximumDuration READ maximumDuration CONSTANT)

public:
    static constexpr int minimumWinnerCount = 1;
    static constexpr int maximumWinnerCount = 10;
    static constexpr int minimumDurationSeconds = 0;
    static constexpr int maximumDurationSeconds = 30;

    explicit FingerOptionViewModel(QObject *parent = nullptr);

    int touchWinners() const;
    bool isTapMode() const;
    int animationDuration() const;
    // "4s".
    QString animationDurationText() const;
    static QString tapModeFooter();
    int minimumWinners() const { return minimumWinnerCount; }
    int maximumWinners() const { return maximumWinnerCount; }
    int minimumDuration() const { return minimumDurationSeconds; }
    int maximumDuration() const { return maximumDurationSeconds; }

    // A value outside the bounds is not stored.
    void setTouchWinners(int winners);
    void setTapMode(bool tapMode);
    void setAnimationDuration(int seconds);
};
