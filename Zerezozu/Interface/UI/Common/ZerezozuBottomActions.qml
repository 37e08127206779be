import QtQuick
import Zerezozu

// The row of up to three actions at the bottom of a full-screen view: an optional leading
// action, the main action in the middle and an optional trailing action. Place it along the
// bottom of the screen and end the content above it (anchors.bottom: bar.top).
// Give it ZerezozuActionButtons; it styles them. From system 26 on they sit in the glass
// toolbar (the sides as glass circles, the middle semibold, prominent glass tinted with the
// accent colour when isMiddleProminent); before, the sides are standard icon buttons and the
// middle a text button, prominent or standard, with the middle always centred.
//   leading: Item              an icon action; null for none
//   middle: Item               the main action, usually with a text; always present
//   trailing: Item             an icon action; null for none
//   isMiddleProminent: bool
//   bottomPadding: real        space below the row (the bottom safe area); default 16
Item {
    id: bar

    property Item leading: null
    property Item middle: null
    property Item trailing: null
    property bool isMiddleProminent: true
    property real bottomPadding: 16

    readonly property bool glass: Look.glass
    readonly property real rowHeight: glass ? 50 : 44

    implicitWidth: 390
    implicitHeight: 8 + rowHeight + bottomPadding

    function styleItems() {
        if (leading) {
            leading.kind = "icon"
            leading.variant = "standard"
            leading.toolbarGlass = glass
        }
        if (middle) {
            middle.kind = "text"
            middle.variant = isMiddleProminent ? "prominent" : "standard"
            middle.toolbarGlass = glass
        }
        if (trailing) {
            trailing.kind = "icon"
            trailing.variant = "standard"
            trailing.toolbarGlass = glass
        }
        place()
    }

    // Where each item goes: the drawn look hands them to BottomButtonStack; the glass look lays
    // them out as the toolbar does, the middle at the centre between the two sides.
    function place() {
        stack.leading = glass ? null : leading
        stack.middle = glass ? null : middle
        stack.trailing = glass ? null : trailing
        if (!glass)
            return
        for (const item of [leading, middle, trailing]) {
            if (item)
                item.parent = toolbar
        }
    }

    onLeadingChanged: styleItems()
    onMiddleChanged: styleItems()
    onTrailingChanged: styleItems()
    onGlassChanged: styleItems()
    onIsMiddleProminentChanged: styleItems()

    BottomButtonStack {
        id: stack
        visible: !bar.glass
        x: 0
        y: 8
        width: bar.width
        height: bar.rowHeight
    }

    Item {
        id: toolbar
        visible: bar.glass
        readonly property real margin: 20
        readonly property real leadingWidth: bar.leading ? bar.leading.implicitWidth : 0
        readonly property real trailingWidth: bar.trailing ? bar.trailing.implicitWidth : 0
        // The middle sits at the centre of the row, also when only one side has an action:
        // it is kept as clear of the wider side as of the other.
        readonly property real sideWidth: Math.max(leadingWidth, trailingWidth)
        readonly property real middleWidth: bar.middle ? Math.min(bar.middle.implicitWidth,
                                                                  width - 2 * margin - 2 * sideWidth - 16)
                                                       : 0
        y: 8
        width: Math.min(bar.width, 640)
        x: (bar.width - width) / 2
        height: bar.rowHeight

        Binding { target: bar.glass ? bar.leading : null; property: "x"; value: toolbar.margin }
        Binding { target: bar.glass ? bar.leading : null; property: "y"; value: 0 }
        Binding {
            target: bar.glass ? bar.middle : null; property: "x"
            value: (toolbar.width - toolbar.middleWidth) / 2
        }
        Binding { target: bar.glass ? bar.middle : null; property: "y"; value: 0 }
        Binding { target: bar.glass ? bar.middle : null; property: "width"; value: toolbar.middleWidth }
        Binding {
            target: bar.glass ? bar.trailing : null; property: "x"
            value: toolbar.width - toolbar.margin - toolbar.trailingWidth
        }
        Binding { target: bar.glass ? bar.trailing : null; property: "y"; value: 0 }
    }
}
