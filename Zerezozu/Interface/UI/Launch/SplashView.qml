pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The screen shown while the launch decides where to go: the app's icon on the system
// background, which fills the whole window.
Item {
    id: splash
    objectName: "splashView"

    Rectangle {
        anchors.fill: parent
        color: Look.systemBackground
    }

    // The app icon: a wheel of six slices on a rounded tile.
    Rectangle {
        id: icon
        objectName: "appIcon"
        anchors.centerIn: parent
        width: 120
        height: 120
        radius: 27
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#FF9F0A" }
            GradientStop { position: 1.0; color: "#FF375F" }
        }

        Rectangle {
            id: wheel
            anchors.centerIn: parent
            width: 84
            height: 84
            radius: width / 2
            color: "#FFFFFF"

            Repeater {
                model: 3
                delegate: Rectangle {
                    required property int index
                    anchors.centerIn: parent
                    width: 4
                    height: wheel.height - 10
                    radius: 2
                    color: "#FF6B3D"
                    rotation: index * 60
                }
            }

            Rectangle {
                anchors.centerIn: parent
                width: 18
                height: 18
                radius: 9
                color: "#FF375F"
                border.color: "#FFFFFF"
                border.width: 3
            }
        }
    }
}
