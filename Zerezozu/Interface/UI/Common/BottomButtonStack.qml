import QtQuick

// The bottom action row before system 26: leading, flexible gap, middle, flexible gap,
// trailing, with 32 of padding at the sides and at most 600 wide, centred. Absent side
// actions leave an invisible 44 × 44 placeholder, so the middle stays centred. Built by
// ZerezozuBottomActions only.
//   leading, middle, trailing: Item
Item {
    id: stack

    property Item leading: null
    property Item middle: null
    property Item trailing: null

    readonly property real rowWidth: Math.min(width, 600)
    readonly property real rowX: (width - rowWidth) / 2
    readonly property real sideWidth: Math.max(44, leading ? leading.implicitWidth : 0,
                                               trailing ? trailing.implicitWidth : 0)

    implicitHeight: Math.max(44, middle ? middle.implicitHeight : 0)

    onLeadingChanged: if (leading) leading.parent = stack
    onMiddleChanged: if (middle) middle.parent = stack
    onTrailingChanged: if (trailing) trailing.parent = stack

    Binding { target: stack.leading; property: "x"; value: stack.rowX + 32; when: stack.leading !== null }
    Binding {
        target: stack.leading; property: "y"; when: stack.leading !== null
        value: (stack.height - (stack.leading ? stack.leading.height : 0)) / 2
    }
    Binding {
        target: stack.trailing; property: "x"; when: stack.trailing !== null
        value: stack.rowX + stack.rowWidth - 32 - (stack.trailing ? stack.trailing.width : 0)
    }
    Binding {
        target: stack.trailing; property: "y"; when: stack.trailing !== null
        value: (stack.height - (stack.trailing ? stack.trailing.height : 0)) / 2
    }
    // The gaps on both sides of the middle are equal: it sits at the centre of the row.
    Binding {
        target: stack.middle; property: "width"; when: stack.middle !== null
        value: stack.middle ? Math.min(stack.middle.implicitWidth,
                                       stack.rowWidth - 64 - 2 * stack.sideWidth - 16) : 0
    }
    Binding {
        target: stack.middle; property: "x"; when: stack.middle !== null
        value: stack.rowX + (stack.rowWidth - (stack.middle ? stack.middle.width : 0)) / 2
    }
    Binding {
        target: stack.middle; property: "y"; when: stack.middle !== null
        value: (stack.height - (stack.middle ? stack.middle.height : 0)) / 2
    }
}
