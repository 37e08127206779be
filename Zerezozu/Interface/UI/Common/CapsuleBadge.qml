import QtQuick
import Platform.Appearance
import Zerezozu

// A small coloured capsule that marks an item as new. It never shrinks or wraps: a narrow row
// shortens its title instead.
//   kind: string   "new" (the only kind): "NEW" in blue on a pale blue capsule
//   size: string   "compact" (18 high, text 10) or "regular" (24 high, text 12)
Item {
    id: root

    property string kind: "new"
    property string size: "compact"

    readonly property bool compact: size !== "regular"
    readonly property real horizontalPadding: compact ? 4 : 8
    readonly property color kindColor: "#007AFF" // the platform's standard blue, in both schemes

    implicitWidth: 2 + horizontalPadding + label.implicitWidth + horizontalPadding
    implicitHeight: compact ? 18 : 24
    // Fixed to its ideal size: layouts cannot squeeze it.
    width: implicitWidth
    height: implicitHeight

    Accessible.role: Accessible.StaticText
    Accessible.name: "New"

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(root.kindColor.r, root.kindColor.g, root.kindColor.b, 0.12)
    }

    Text {
        id: label
        x: 2 + root.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        text: "NEW"
        textFormat: Text.PlainText
        font: RoundedFontDesign.roundedFontDesign(Qt.font({
            pixelSize: root.compact ? 10 : 12,
            weight: Font.Bold
        }))
        color: root.kindColor
    }
}
