import QtQuick
import SpinWheel
import Zerezozu

// The Instrument theme's layout: the moulded surface behind everything (the theme's container
// colour in injection plastic, lit from above) and the read-out panel beside or above the wheel.
// Read-only: the title takes no taps and the surface no touches.
ZerezozuWheelThemeLayout {
    id: root

    Item {
        id: surface
        objectName: "instrumentSurface"
        anchors.fill: parent
        visible: root.hasContainerColor
        enabled: false

        Rectangle {
            id: plastic
            anchors.fill: parent
            color: root.containerColor
        }
        SurfaceMaterial {
            anchors.fill: parent
            source: plastic
            material: "injectionPlastic"
            grainScale: 2.5
            relief: 0.24
            roughness: 0.36
            specularStrength: 0.11
            flowStrength: 0.008
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.12) }
                GradientStop { position: 0.18; color: Qt.rgba(1, 1, 1, 0.035) }
                GradientStop { position: 0.42; color: "transparent" }
                GradientStop { position: 0.75; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.025) }
            }
        }
    }

    ZerezozuWheelThemeBody {
        anchors.fill: parent
        anchors.bottomMargin: root.bottomInset
        wheel: root.wheel
        display: InstrumentZerezozuWheelDisplay {
            objectName: "instrumentZerezozuWheelDisplay"
            title: root.display.title
            icon: root.display.icon
            result: root.display.resultText
            availableOptionCount: root.display.availableOptionCount
            totalOptionCount: root.display.totalOptionCount
            features: root.display.settings.features
        }
    }
}
