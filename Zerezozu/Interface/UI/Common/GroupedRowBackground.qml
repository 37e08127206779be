import QtQuick
import Zerezozu

// The background of one row of a grouped section: the rows of a section join into one card
// whose outer corners are rounded, and every row below the first has a separator line along
// its top, from `separatorInset` to the trailing edge.
//   roundedTop: bool       the section's first row
//   roundedBottom: bool    the section's last row
//   cornerRadius: real     the section's corner radius (default 12, 16 in the glass look)
//   separatorInset: real   where the separator starts (default 16)
//   color: color           default: the secondary system grouped background
Rectangle {
    id: background

    property bool roundedTop: false
    property bool roundedBottom: false
    property real separatorInset: 16
    property real cornerRadius: Look.glass ? 16 : 12

    color: Look.secondarySystemGroupedBackground
    radius: roundedTop || roundedBottom ? cornerRadius : 0

    // Square off the corners that join the neighbouring rows.
    Rectangle {
        visible: background.radius > 0 && !(background.roundedTop && background.roundedBottom)
        width: parent.width
        height: background.radius
        y: background.roundedTop ? parent.height - height : 0
        color: background.color
    }
    Rectangle {
        objectName: "rowSeparator"
        visible: !background.roundedTop
        x: background.separatorInset
        width: parent.width - x
        height: 1
        color: Look.separator
    }
}
