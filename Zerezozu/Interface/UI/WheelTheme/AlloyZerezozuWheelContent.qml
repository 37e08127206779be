import QtQuick
import SpinWheel
import Zerezozu

// The Alloy theme's layout: the brushed-metal backdrop behind everything (the theme's
// aluminium in frosted metal with a sheen from above) and the display panel beside or above
// the wheel. Touches on the backdrop reach what lies in front.
ZerezozuWheelThemeLayout {
    id: root

    Item {
        objectName: "alloyBackdrop"
        anchors.fill: parent
        visible: root.hasContainerColor
        enabled: false

        Rectangle {
            id: metal
            anchors.fill: parent
            color: root.containerColor
        }
        SurfaceMaterial {
            anchors.fill: parent
            source: metal
            material: "frostedMetal"
            grainScale: 0.2
            relief: 0.34
            roughness: 0.62
            specularStrength: 0.2
        }
        // The sheen.
        Rectangle {
            anchors.fill: parent
            readonly property bool dark: Look.dark
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, Look.dark ? 0.10 : 0.24) }
                GradientStop { position: 0.18; color: Qt.rgba(1, 1, 1, Look.dark ? 0.035 : 0.08) }
                GradientStop { position: 0.42; color: "transparent" }
                GradientStop { position: 0.74; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, Look.dark ? 0.12 : 0.045) }
            }
        }
    }

    ZerezozuWheelThemeBody {
        anchors.fill: parent
        anchors.bottomMargin: root.bottomInset
        wheel: root.wheel
        display: AlloyZerezozuWheelDisplay {
            objectName: "alloyZerezozuWheelDisplay"
            icon: root.display.icon
            title: root.display.title
            result: root.display.resultText
            availableOptionCount: root.display.availableOptionCount
            totalOptionCount: root.display.totalOptionCount
            features: root.display.settings.features
            titleTappable: root.titleTappable
            onTitleTapped: root.tapTitle()
        }
    }
}
