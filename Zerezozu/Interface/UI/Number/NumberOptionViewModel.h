#pragma once

#include "Zerezozu/Interface/UI/Common/PreferenceOptionModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The number tool's options sheet: whether drawn numbers are sorted and how long a roll lasts
// (whole seconds, 0…30). Each change is written at once, field by field, into the stored
// preference; what the rows show is the published preference. Main thread only.
class NumberOptionViewModel : public PreferenceOptionModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PreferenceStore *preferenceStore READ preferenceStore WRITE setPreferenceStore NOTIFY
                   changed)
    Q_PROPERTY(bool sortNumbers READ sortNumbers WRITE setSortNumbers NOTIFY changed)
    Q_PROPERTY(
        int animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY changed)
    Q_PROPERTY(QString animationDurationText READ animationDurationText NOTIFY changed)
    Q_PROPERTY(bool hasResultHistory READ hasResultHistory CONSTANT)

public:
    static constexpr int minimumDuration = 0;
    static constexpr int maximumDuration = 30;

    explicit NumberOptionViewModel(QObject *parent = nullptr);

    bool sortNumbers() const;
    void setSortNumbers(bool sortNumbers);
    // The stored duration truncated toward zero; one that is no finite number in range shows
    // as the nearest bound.
    int animationDuration() const;
    void setAnimationDuration(int seconds);
    // "4s".
    QString animationDurationText() const;
    // The history row is offered on systems with result history (17 and later).
    static bool hasResultHistory();
};
