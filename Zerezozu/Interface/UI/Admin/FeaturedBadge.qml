import QtQuick
import Zerezozu

// Marks a featured decision: a yellow star, with no accessible name of its own.
SymbolIcon {
    id: badge

    // Look.color() is no binding of its own: the scheme is passed along so that it is read again.
    function systemColor(name: string, dark: bool): color {
        return Look.color(name)
    }

    symbol: "star.fill"
    size: 12
    color: badge.systemColor("systemYellow", Look.dark)
    Accessible.ignored: true
}
