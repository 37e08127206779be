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

    // Places an item with its centre at (dx, dy) from the picture's centre.
    component Placed: Item {
        property real dx: 0
        property real dy: 0
        x: picture.x + picture.width / 2 + dx - width / 2
        y: picture.y + picture.height / 2 + dy - height / 2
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

    // Step 0: three dots, the red one with its orbit.
    Loader {
        active: content.guide.showsStepZeroDots
        anchors.fill: parent
        sourceComponent: Item {
            Placed { dx: -30; dy: -100; width: 60; height: 60
                TouchDot { objectName: "guideBlueDot"; color: Look.systemBlue } }
            Placed { dx: 40; dy: 0; width: 60; height: 60
                TouchDot { objectName: "guideRedDot"; color: Look.systemRed; selected: content.guide.dotSelected } }
            Placed { dx: -30; dy: 100; width: 60; height: 60
                TouchDot { objectName: "guideYellowDot"; color: Look.color("systemYellow") } }
        }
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
        active: content.guide.showsRightHandDot
        anchors.fill: parent
        sourceComponent: Item {
            Placed { dx: 0; dy: 76; width: 60; height: 60
                TouchDot {
                    objectName: "guideRightHandDot"
                    color: Look.systemRed
                    selected: content.guide.step === 2
                }
            }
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
