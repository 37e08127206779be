pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The finger demo of the last page: two hands slide in, their finger markers show, and a roll
// hops between the markers until the red one wins; once, when its page is first current
// (OnboardingFingerViewModel).
OnboardingDemoView {
    id: demo
    objectName: "onboardingFinger"

    readonly property OnboardingFingerViewModel viewModel: model

    // The page has left the screen: the roll stops where it is.
    function leftScreen() { model.stopTimer() }

    OnboardingFingerViewModel {
        id: model
        isActive: demo.isActive
    }

    // Places an item with its centre at (dx, dy) from the demo's centre.
    component Placed: Item {
        property real dx: 0
        property real dy: 0
        x: demo.width / 2 + dx - width / 2
        y: demo.height / 2 + dy - height / 2
    }

    Repeater {
        model: demo.viewModel.showFingerDots ? 2 : 0
        delegate: Placed {
            id: slot
            required property int index
            objectName: "onboardingFingerMarker" + index
            dy: index === 0 ? -100 : 100
            width: 120
            height: 120
            FingerView {
                anchors.centerIn: parent
                touchColor: slot.index === 0 ? Look.systemBlue : Look.systemRed
                touchState: slot.index === 0 ? demo.viewModel.firstMarkerState
                                             : demo.viewModel.secondMarkerState
                style: "touch"
                numberOfOrbitingDots: 16
            }
        }
    }

    component Hand: Placed {
        id: hand
        property string image: ""
        property real enterFrom: 0
        width: 120
        height: 176
        opacity: demo.viewModel.showFingers ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        transform: Translate {
            x: demo.viewModel.showFingers ? 0 : hand.enterFrom
            Behavior on x { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        }
        SymbolIcon {
            anchors.fill: parent
            image: hand.image
            tinted: false
            size: 176
        }
    }
    Hand {
        objectName: "onboardingFingerLeftHand"
        dx: -64; dy: -144
        image: "touch_guide_hand_left"
        enterFrom: -200
    }
    Hand {
        objectName: "onboardingFingerRightHand"
        dx: 64; dy: 144
        image: "touch_guide_hand_right"
        enterFrom: 200
    }

    Component.onCompleted: model.appeared()
    Component.onDestruction: model.stopTimer()
}
