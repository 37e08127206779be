import QtQuick
import Zerezozu

// The frame of a screen presented as a sheet: it slides up over a dimmed window, and a swipe
// down on its grabber, a tap beside it or Escape asks the screen to dismiss. On wide windows the
// sheet is a centred card.
Item {
    id: frame

    required property PresentedScreen screen
    required property PresentationHost host
    // 0 = off screen, 1 = in place; driven by the presentation.
    property real progress: 0
    readonly property Item contentHolder: holder
    readonly property bool wide: width >= 600
    // A medium sheet takes half the height on a narrow window.
    readonly property bool medium: !wide && screen.detent === PresentedScreen.Medium

    visible: progress > 0

    // Escape asks to dismiss, as a swipe or a tap beside the sheet does. Keys pressed inside the
    // sheet's content reach the frame unless the content uses them.
    focus: true
    Keys.onEscapePressed: frame.screen.requestInteractiveDismissal()
    Component.onCompleted: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.35 * frame.progress
    }

    // Everything under the sheet is out of reach while it is up.
    MouseArea {
        anchors.fill: parent
        onClicked: frame.screen.requestInteractiveDismissal()
    }

    Rectangle {
        id: panel

        property real dragOffset: 0
        // Where the sheet rests and how tall it is follow from the window alone (the one never
        // from the other), so that a change of either lays the sheet out once.
        readonly property real restHeight: frame.wide ? Math.min(620, frame.height - 120)
                                         : frame.medium ? frame.height / 2
                                                        : frame.height - Math.min(54, frame.height * 0.07)
        readonly property real restY: frame.wide ? (frame.height - restHeight) / 2
                                                 : frame.height - restHeight

        width: frame.wide ? Math.min(540, frame.width - 80) : frame.width
        height: restHeight
        x: (frame.width - width) / 2
        y: restY + (frame.height - restY) * (1 - frame.progress) + Math.max(0, dragOffset)
        radius: frame.wide ? 16 : 12
        // In the dark the sheet is lifted off the screen below by a lighter background, as
        // the system's elevated surfaces are.
        color: Look.dark ? Look.secondarySystemBackground : Look.systemBackground
        clip: true

        Behavior on dragOffset {
            enabled: !grabberDrag.active
            SpringAnimation {
                spring: 4
                damping: 0.4
            }
        }

        // Taps on the sheet stay on the sheet.
        MouseArea {
            anchors.fill: parent
        }

        Item {
            id: holder
            anchors.fill: parent
        }

        // A centred card in the dark shows its edge: its content's background may be as dark
        // as the screen behind it.
        Rectangle {
            visible: frame.wide && Look.dark
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: 1
            border.color: Look.separator
            z: 1
        }

        // The phone sheet's bottom corners are square: they sit on the window's edge.
        Rectangle {
            visible: !frame.wide
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
            z: -1
        }

        Item {
            id: grabberArea
            width: parent.width
            height: 24

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 6
                width: 36
                height: 5
                radius: 2.5
                color: "#C7C7CC"
            }

            DragHandler {
                id: grabberDrag
                target: null
                xAxis.enabled: false
                onTranslationChanged: panel.dragOffset = translation.y
                onActiveChanged: {
                    if (active) {
                        return
                    }
                    const far = panel.dragOffset > panel.height * 0.25
                    const fast = centroid.velocity.y > 800
                    panel.dragOffset = 0
                    if (far || fast) {
                        frame.screen.requestInteractiveDismissal()
                    }
                }
            }
        }
    }
}
