import QtQuick
import Zerezozu

// The finger guide's scene: the device picture, the dots where fingers would be and the two
// hands, as the guide's model says for its step. Offsets are from the scene's centre.
//   guide: FingerGuideModel
Item {
    id: content

    required property FingerGuideModel guide

    objectName: "fingerGuideContent"
    implicitWidth: picture.width
    implicitHeight: picture.height + 24

    // Places an item with its centre at (dx, dy) from its parent's centre: the scene's, which
    // covers the picture.
    component Placed: Item {
        property real dx: 0
        property real dy: 0
        x: (parent ? parent.width / 2 : 0) + dx - width / 2
        y: (parent ? parent.height / 2 : 0) + dy - height / 2
    }

    SymbolIcon {
        id: picture
        objectName: "fingerGuidePicture"
        anchors.horizontalCenter: parent.horizontalCenter
        image: content.guide.deviceImage
        tinted: false
        readonly property real aspect: content.guide.deviceImage === "touch_guide_pad" ? 320 / 440
                                                                                       : 200 / 412
        height: Math.min(content.height - 24, content.width / aspect)
        width: height * aspect
        size: height
    }

    // The dots and the hands, over the picture. Each group of dots is made anew when it
    // comes, so that its dots spring in.
    Item {
        anchors.fill: picture

        // Step 0: three dots, the red one with its orbit.
        Loader {
            id: stepZeroDots
            active: content.guide.showsStepZeroDots
            anchors.fill: parent
            sourceComponent: Item {
                id: dots
                property bool redSelected: false
                Placed { dx: -30; dy: -100; width: 60; height: 60
                    TouchDot { objectName: "guideBlueDot"; color: Look.systemBlue } }
                Placed { dx: 40; dy: 0; width: 60; height: 60
                    TouchDot { objectName: "guideRedDot"; color: Look.systemRed; selected: dots.redSelected } }
                Placed { dx: -30; dy: 100; width: 60; height: 60
                    TouchDot { objectName: "guideYellowDot"; color: Look.color("systemYellow") } }
            }
        }
        Binding {
            target: stepZeroDots.item
            property: "redSelected"
            value: content.guide.dotSelected
        }
        Loader {
            active: content.guide.showsLeftHandDot
            anchors.fill: parent
            sourceComponent: Item {
                Placed { dx: 0; dy: -76; width: 60; height: 60
                    TouchDot { objectName: "guideLeftHandDot"; color: Look.systemBlue } }
            }
        }
        Loader {
            id: rightHandDot
            active: content.guide.showsRightHandDot
            anchors.fill: parent
            sourceComponent: Item {
                id: dot
                property bool selected: false
                Placed { dx: 0; dy: 76; width: 60; height: 60
                    TouchDot {
                        objectName: "guideRightHandDot"
                        color: Look.systemRed
                        selected: dot.selected
                    }
                }
            }
        }
        Binding {
            target: rightHandDot.item
            property: "selected"
            value: content.guide.step === 2
        }

        Hand {
            objectName: "guideLeftHand"
            dx: -64; dy: -120
            image: "touch_guide_hand_left"
            enterFrom: -content.width
            shown: content.guide.showsLeftHandImage
        }
        Hand {
            objectName: "guideRightHand"
            dx: 64; dy: 120
            image: "touch_guide_hand_right"
            enterFrom: content.width
            shown: content.guide.showsRightHandImage
        }
    }

    // The hands, above the dots: they slide in from their side while fading in, and fade out.
    component Hand: Placed {
        id: hand
        property bool shown: false
        property string image: ""
        property real enterFrom: 0
        width: 120
        height: 176
        visible: opacity > 0
        opacity: shown ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
        transform: Translate {
            id: slide
            x: hand.shown ? 0 : hand.enterFrom
            Behavior on x { enabled: hand.shown; NumberAnimation { duration: 400; easing.type: Easing.OutBack } }
        }
        SymbolIcon {
            anchors.fill: parent
            image: hand.image
            tinted: false
            size: 176
        }
    }
}
