#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>
#include <string_view>

class QJSEngine;
class QQmlEngine;

// How one decision overrides a global on/off setting: follow it (automatic), or force it on or
// off. What is stored is the optional Boolean on the other side of the mapping: absent, true or
// false. `automatic` stands for the case whose raw value is "auto" (a C++ keyword).
enum class FeatureStatus {
    automatic,
    on,
    off,
};

namespace FeatureStatusValues {

// Every case, in declaration order.
inline constexpr std::array allCases{FeatureStatus::automatic, FeatureStatus::on,
                                     FeatureStatus::off};

// "auto", "on" or "off".
std::string_view rawValue(FeatureStatus status);
// Exactly "auto", "on" or "off" (case-sensitive); none for anything else.
std::optional<FeatureStatus> fromRawValue(std::string_view rawValue);
// The label's localisation key: "common_auto", "common_on", "common_off".
std::string_view labelKey(FeatureStatus status);
// The label in the current language: the text description of a status.
QString description(FeatureStatus status);

FeatureStatus fromOptionalBool(std::optional<bool> value);
std::optional<bool> toOptionalBool(FeatureStatus status);

} // namespace FeatureStatusValues

// The same for QML, by raw value. An optional Boolean is a variant: undefined/null for absent.
//     IconTitlePickerRow { options: FeatureStatuses.allCases
//                          optionText: raw => FeatureStatuses.label(raw)
//                          selectedOption: FeatureStatuses.fromOptionalBool(zerezozu.allowRepeats)
//                          }
class FeatureStatuses : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList allCases READ allCases CONSTANT)

public:
    static FeatureStatuses *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // "auto", "on", "off".
    static QStringList allCases();
    // The localised label of a raw value; empty for an unknown one.
    Q_INVOKABLE static QString label(const QString &rawValue);
    // "auto" for undefined or null, "on" for true, "off" for false.
    Q_INVOKABLE static QString fromOptionalBool(const QVariant &value);
    // undefined for "auto" (and any unknown text), true for "on", false for "off".
    Q_INVOKABLE static QVariant toOptionalBool(const QString &rawValue);

private:
    FeatureStatuses() = default;
};
