/*
 * Backs a picker of coin designs whose current choice lives in the preference store, not in this
 * class. select() writes through the base class's store(), and coinType() reads the preference
 * again, with panda standing in when no store is set. Designs travel to and from QML as raw-value
 * strings.
 */
#include "Zerezozu/Interface/UI/Coin/CoinOptionViewModel.h"

#include "Platform/PlatformInfo/PlatformInfo.h"
#include "Zerezozu/Domain/Models/Preference.h"

#include <array>

namespace {

// coins() lists the designs in this order. Nothing ties the array to the enum, so a new design has
// to be added here by hand.
constexpr std::array allCoins{CoinType::panda,  CoinType::chinese,     CoinType::rome,
                              CoinType::pirate, CoinType::constantine, CoinType::chip};

} // namespace

CoinOptionViewModel::CoinOptionViewModel(QObject *parent)
    : PreferenceOptionModel(parent) {}

QString CoinOptionViewModel::coinType() const {
    const CoinType type =
        preferenceStore() ? preferenceStore()->preference().coinType() : CoinType::panda;
    return QString::fromUtf8(rawValue(type));
}

QStringList CoinOptionViewModel::coins() {
    QStringList names;
    for (const CoinType type : allCoins) {
        names.append(QString::fromUtf8(rawValue(type)));
    }
    return names;
}

bool CoinOptionViewModel::hasResultHistory() {
    return Platform::PlatformInfo::isAtLeast(17);
}

void CoinOptionViewModel::select(const QString &coinType) {
    const std::optional<CoinType> type = coinTypeFromRawValue(coinType.toStdString());
    if (!type) {
        return;
    }
    store([type](Preference &preference) { preference.setCoinType(*type); });
}

QString CoinOptionViewModel::localizedName(const QString &coinType) {
    // An unknown raw value is named like panda, whereas select() ignores it.
    switch (coinTypeFromRawValue(coinType.toStdString()).value_or(CoinType::panda)) {
    case CoinType::panda:
        //% "Classic"
        return qtTrId("Classic");
    case CoinType::chinese:
        //% "Ancient Square"
        return qtTrId("Ancient Square");
    case CoinType::rome:
        //% "Roman"
        return qtTrId("Roman");
    case CoinType::pirate:
        //% "Voyage"
        return qtTrId("Voyage");
    case CoinType::constantine:
        //% "Silver Legacy"
        return qtTrId("Silver Legacy");
    case CoinType::chip:
        //% "Spade"
        return qtTrId("Spade");
    }
    // The switch has no default label, so a compiler can warn when a new design lacks a name.
    return {};
}
