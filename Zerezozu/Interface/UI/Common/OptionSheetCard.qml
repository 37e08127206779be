import QtQuick
import Zerezozu

// A card of an options sheet (OptionSheet): its rows one under the other on a rounded card,
// inset 16 from the sheet's edges.
Rectangle {
    default property alias rows: column.data

    x: 16
    width: parent ? parent.width - 32 : 0
    height: column.height
    radius: 10
    clip: true
    color: Look.secondarySystemGroupedBackground

    Column {
        id: column
        width: parent.width
    }
}
