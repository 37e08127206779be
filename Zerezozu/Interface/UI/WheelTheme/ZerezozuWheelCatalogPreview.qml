import QtQuick
import Zerezozu

// A live miniature wheel for a picker card: the ZerezozuWheel of a catalogue surface laid out
// at its design size (330 × 540 for a theme, 330 × 330 for a palette) and drawn scaled into the
// space it is given, top-leading corner at the top-leading corner, on the system background.
// It takes no touches; its slices are painted once, not while the row scrolls.
Rectangle {
    id: root

    property zerezozuWheelSurface surface
    property bool themeFocus: true

    readonly property real designHeight: themeFocus ? 540 : 330
    readonly property real previewScale:
        ZerezozuWheelThemeCatalog.previewScale(width, height, themeFocus)

    color: Look.systemBackground
    clip: true

    ZerezozuWheel {
        objectName: "catalogPreviewWheel"
        width: 330
        height: root.designHeight
        scale: root.previewScale
        transformOrigin: Item.TopLeft
        surface: root.surface
        enabled: false
    }
}
