import QtQuick
import Zerezozu

// Marks a blocked decision: a red raised hand, read out as "Blocked".
SymbolIcon {
    symbol: "hand.raised.fill"
    size: 12
    color: Look.systemRed
    Accessible.role: Accessible.StaticText
    Accessible.name: qsTrId("Blocked")
}
