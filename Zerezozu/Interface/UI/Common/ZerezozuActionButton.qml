import QtQuick
import QtQuick.Templates as T
import Zerezozu

// The small circular or capsule-shaped action button (the shared action-button style).
//   kind: string        "icon" (44 × 44 circle, icon only), "label" (icon and title, capsule,
//                       system label colour) or "text" (title only, capsule)
//   variant: string     "standard" (thin material, faint border, accent or red foreground) or
//                       "prominent" (accent or red fill, white foreground)
//   destructive: bool   the destructive role: red instead of the accent colour
//   text: string        the title (also the accessible name of an icon button)
//   symbol: string      a system symbol for the icon; or `image`, an image asset of the app,
//                       or icon.source for any image
//   pressFeedback: bool default true
//   toolbarGlass: bool  drawn as an item of the glass bottom toolbar (set by ZerezozuBottomActions
//                       from system 26 on): glass, large, semibold, no press feedback
//   labelOpacity: real  the label alone (an AsyncActionButton hides it while busy)
//   signal clicked()    (AbstractButton's)
// Disabled, it shows at half opacity.
T.AbstractButton {
    id: button

    property string kind: "icon"
    property string variant: "standard"
    property bool destructive: false
    property string symbol: ""
    property string image: ""
    property bool pressFeedback: true
    property bool toolbarGlass: false

    property real labelOpacity: 1

    readonly property bool prominent: variant === "prominent"
    readonly property color roleColor: destructive ? Look.systemRed : Look.accent
    readonly property color foreground: prominent ? "white"
                                      : kind === "label" || toolbarGlass ? (destructive ? Look.systemRed : Look.label)
                                      : roleColor
    readonly property bool hasIcon: symbol !== "" || image !== "" || icon.source.toString() !== ""

    implicitWidth: kind === "icon" ? implicitHeight
                                   : Math.max(implicitHeight, content.implicitWidth + (toolbarGlass ? 40 : 24))
    implicitHeight: toolbarGlass ? 50 : 44
    opacity: enabled ? 1 : 0.5
    focusPolicy: Qt.TabFocus
    Accessible.name: text

    Item {
        id: face
        anchors.fill: parent

        Rectangle {
            visible: !button.toolbarGlass
            anchors.fill: parent
            radius: height / 2
            color: button.prominent ? button.roleColor : Look.thinMaterial
            border.width: button.prominent ? 0 : 1
            border.color: Look.hairline
        }

        GlassSurface {
            visible: button.toolbarGlass
            anchors.fill: parent
            tint: button.prominent ? button.roleColor : "transparent"
            prominent: button.prominent
            pressed: button.pressed
        }

        Row {
            id: content
            opacity: button.labelOpacity
            anchors.centerIn: parent
            spacing: 6

            SymbolIcon {
                visible: button.hasIcon && button.kind !== "text"
                anchors.verticalCenter: parent.verticalCenter
                symbol: button.symbol
                image: button.image
                icon: button.icon.source
                size: button.kind === "icon" ? 22 : 20
                color: button.foreground
            }

            Text {
                visible: button.kind !== "icon" && button.text !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: button.text
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: button.toolbarGlass ? Font.DemiBold : Font.Bold
                color: button.foreground
            }
        }
    }

    PressFeedbackModifier {
        target: button.pressFeedback && !button.toolbarGlass ? face : null
        isPressed: button.pressed
    }
}
