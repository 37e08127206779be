import QtQuick
import QtQuick.Controls.Basic
import SpinWheel

// A button in the look of the Instrument theme: a moulded capsule key whose cap sinks and
// shrinks to 0.97 while held or selected (never while disabled), at least 44 × 44, a title
// with 12 points on each side. The label is semibold rounded body text, gray when disabled,
// red when destructive. Pressing, selecting and enabling animate over 0.12 s, easing out.
//   kind: "icon" (text holds the glyph, in the font given) or "text"; text: the label
//   fillColor, foregroundColor, keyHeight (4), grooveWidth (2), isSelected, destructive, dark
Button {
    id: root

    property string kind: "text"
    property color fillColor: SpinWheelColors.named("instrument_surface", dark)
    property color foregroundColor: SpinWheelColors.named("instrument_primary_text", dark)
    property real keyHeight: 4
    property real grooveWidth: 2
    property bool isSelected: false
    property bool destructive: false
    property bool dark: false

    // The style's rules (InstrumentButtonStyle).
    readonly property real pressedScale: 0.97
    readonly property real minimumSize: 44
    readonly property bool active: enabled && (pressed || isSelected)
    property real press: active ? 1 : 0
    Behavior on press { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
    readonly property real capScale: 1 - (1 - pressedScale) * press

    display: kind === "icon" ? AbstractButton.IconOnly : AbstractButton.TextOnly
    leftPadding: kind === "text" ? 12 : 0
    rightPadding: kind === "text" ? 12 : 0
    topPadding: 0
    bottomPadding: 0
    implicitWidth: Math.max(minimumSize, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minimumSize, implicitContentHeight)
    font.pixelSize: 17
    font.weight: Font.DemiBold

    property color labelColor: !enabled ? "#8E8E93" : destructive ? "#FF3B30" : foregroundColor
    Behavior on labelColor { ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }

    contentItem: Text {
        text: root.text
        font: root.font
        color: root.labelColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        scale: root.capScale
    }

    background: InstrumentButtonKey {
        fillColor: root.fillColor
        keyHeight: root.keyHeight
        grooveWidth: root.grooveWidth
        press: root.press
        capScale: root.capScale
        dark: root.dark
    }
}
