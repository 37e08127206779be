/*
 * Converts a three-way setting between its enum, its raw text, its localised label and an optional
 * Boolean. The QML singleton keeps no state: it turns the text or variant it receives into the
 * enum, lets the namespace functions do the mapping, and converts the answer back into Qt types.
 */
#include "Zerezozu/Interface/UI/Common/FeatureStatus.h"

#include <QQmlEngine>

namespace FeatureStatusValues {

std::string_view rawValue(FeatureStatus status) {
    switch (status) {
    case FeatureStatus::automatic:
        return "auto";
    case FeatureStatus::on:
        return "on";
    case FeatureStatus::off:
        return "off";
    }
    // Reached only by a value outside the enumerators, which is treated as automatic.
    return "auto";
}

// Searches the cases through rawValue, so each spelling is written down once and both directions
// agree.
std::optional<FeatureStatus> fromRawValue(std::string_view text) {
    for (const FeatureStatus status : allCases) {
        if (rawValue(status) == text) {
            return status;
        }
    }
    return std::nullopt;
}

std::string_view labelKey(FeatureStatus status) {
    switch (status) {
    case FeatureStatus::automatic:
        return "common_auto";
    case FeatureStatus::on:
        return "common_on";
    case FeatureStatus::off:
        return "common_off";
    }
    return "common_auto";
}

// The ids are repeated as literals because Qt's translation tools collect them from the source
// text; keep them equal to those in labelKey.
QString description(FeatureStatus status) {
    switch (status) {
    case FeatureStatus::automatic:
        //% "Auto"
        return qtTrId("common_auto");
    case FeatureStatus::on:
        //% "On"
        return qtTrId("common_on");
    case FeatureStatus::off:
        //% "Off"
        return qtTrId("common_off");
    }
    return {};
}

FeatureStatus fromOptionalBool(std::optional<bool> value) {
    if (!value) {
        return FeatureStatus::automatic;
    }
    return *value ? FeatureStatus::on : FeatureStatus::off;
}

std::optional<bool> toOptionalBool(FeatureStatus status) {
    switch (status) {
    case FeatureStatus::automatic:
        return std::nullopt;
    case FeatureStatus::on:
        return true;
    case FeatureStatus::off:
        return false;
    }
    return std::nullopt;
}

} // namespace FeatureStatusValues

FeatureStatuses *FeatureStatuses::create(QQmlEngine *, QJSEngine *) {
    // Stateless: one per engine, owned by it.
    return new FeatureStatuses();
}

QStringList FeatureStatuses::allCases() {
    QStringList cases;
    for (const FeatureStatus status : FeatureStatusValues::allCases) {
        const std::string_view raw = FeatureStatusValues::rawValue(status);
        cases << QString::fromLatin1(raw.data(), qsizetype(raw.size()));
    }
    return cases;
}

QString FeatureStatuses::label(const QString &rawValue) {
    const std::optional<FeatureStatus> status =
        FeatureStatusValues::fromRawValue(rawValue.toStdString());
    return status ? FeatureStatusValues::description(*status) : QString();
}

QString FeatureStatuses::fromOptionalBool(const QVariant &value) {
    // Absence is tested first because toBool() on an undefined or null variant gives false, which
    // would turn "auto" into "off".
    const std::optional<bool> flag =
        value.isValid() && !value.isNull() ? std::optional<bool>(value.toBool()) : std::nullopt;
    const std::string_view raw =
        FeatureStatusValues::rawValue(FeatureStatusValues::fromOptionalBool(flag));
    return QString::fromLatin1(raw.data(), qsizetype(raw.size()));
}

QVariant FeatureStatuses::toOptionalBool(const QString &rawValue) {
    const std::optional<FeatureStatus> status =
        FeatureStatusValues::fromRawValue(rawValue.toStdString());
    const std::optional<bool> flag =
        status ? FeatureStatusValues::toOptionalBool(*status) : std::nullopt;
    // An invalid variant reaches QML as undefined, distinct from false: "off" gives false, "auto"
    // gives undefined.
    return flag ? QVariant(*flag) : QVariant();
}
