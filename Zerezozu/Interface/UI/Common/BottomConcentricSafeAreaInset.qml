import QtQuick

// Holds a label along the bottom edge whose side margins follow the bottom safe area: with an
// inset B > 0 the label keeps B from the sides and rests on the safe area; with none it keeps
// 16 from the sides and from the bottom. At most 600 wide, centred. The screen's content ends
// above it (anchors.bottom: inset.top).
//   label (default): the label's items; the first one is laid out
//   bottomInset: real      the bottom safe-area inset of the window (0 on the desktop)
Item {
    id: inset

    default property alias label: holder.data
    property real bottomInset: 0
    readonly property real sidePadding: Math.max(bottomInset, 16)
    readonly property real bottomPadding: bottomInset > 0 ? 0 : 16
    readonly property Item labelItem: holder.children.length > 0 ? holder.children[0] : null

    implicitHeight: (labelItem ? labelItem.implicitHeight : 0) + bottomPadding + bottomInset

    Item {
        id: holder
        width: Math.min(600, inset.width - 2 * inset.sidePadding)
        x: (inset.width - width) / 2
        height: inset.labelItem ? inset.labelItem.implicitHeight : 0
        y: inset.height - inset.bottomInset - inset.bottomPadding - height

        Binding {
            target: inset.labelItem
            property: "width"
            value: holder.width
            when: inset.labelItem !== null
        }
    }
}
