import QtQuick
import Zerezozu

// The Classic theme's display region: the name card in the upper half (at its bottom) and the
// result in the lower half (at its top), with the metric spacing between them, never more than
// the region is high. Compact below a height of 420.
Item {
    id: root

    property string name
    // "" for none.
    property string icon
    property string result
    property bool nameTappable: false

    signal nameTapped

    readonly property defaultZerezozuWheelDisplayMetrics metrics:
        ZerezozuWheelThemeCatalog.defaultDisplayMetrics(height)
    readonly property real spacing: ZerezozuWheelThemeCatalog.defaultDisplaySpacing(height)
    readonly property real partHeight: Math.max(0, (height - spacing) / 2)

    DefaultZerezozuWheelName {
        objectName: "defaultZerezozuWheelName"
        anchors.top: parent.top
        width: parent.width
        height: root.partHeight
        metrics: root.metrics
        name: root.name
        icon: root.icon
        tappable: root.nameTappable
        onNameTapped: root.nameTapped()
    }

    DefaultZerezozuWheelResult {
        objectName: "defaultZerezozuWheelResult"
        anchors.bottom: parent.bottom
        width: parent.width
        height: root.partHeight
        metrics: root.metrics
        text: root.result
    }
}
