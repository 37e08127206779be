#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A badge for one wheel setting. Both repeat badges (on and off) share one id; the title and
// the accessibility value are keys of the string table, the symbol a system symbol name.
class ZerezozuWheelDisplayFeature {
    Q_GADGET
    QML_VALUE_TYPE(zerezozuWheelDisplayFeature)
    Q_PROPERTY(ID id READ id)
    Q_PROPERTY(bool isOn READ isOn)
    Q_PROPERTY(QString titleKey READ titleKey)
    Q_PROPERTY(QString symbol READ symbol)
    Q_PROPERTY(QString accessibilityValueKey READ accessibilityValueKey)
    // The title and the accessibility value looked up for the current locale.
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString accessibilityValue READ accessibilityValue)

public:
    enum class ID { allowRepeats, hideWeights, speakResult };
    Q_ENUM(ID)

    // A repeats badge that is off; what a default-made value holds.
    ZerezozuWheelDisplayFeature() = default;

    static ZerezozuWheelDisplayFeature allowRepeats(bool isOn);
    static ZerezozuWheelDisplayFeature hideWeights();
    static ZerezozuWheelDisplayFeature speakResult();

    ID id() const { return m_id; }
    // Only the repeats badge can be off; the other two exist only while on.
    bool isOn() const { return m_isOn; }
    QString titleKey() const;
    QString symbol() const;
    QString accessibilityValueKey() const;
    QString title() const;
    QString accessibilityValue() const;

    friend bool operator==(const ZerezozuWheelDisplayFeature &,
                           const ZerezozuWheelDisplayFeature &) = default;

private:
    ZerezozuWheelDisplayFeature(ID id, bool isOn)
        : m_id(id)
        , m_isOn(isOn) {}

    ID m_id = ID::allowRepeats;
    bool m_isOn = false;
};
