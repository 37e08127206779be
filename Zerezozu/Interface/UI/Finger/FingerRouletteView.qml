pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Templates as T
import Zerezozu

// The finger roulette: a touch surface under the finger markers, the hint or the countdown
// ring, the options and start actions at the bottom, and in the cover's bar the help button
// (or, in tap mode, delete and reset). The game's rules are the view model's; the screen routes
// the fingers to it and draws its state. Made anew (with its own game) for each presentation.
//   preferenceStore: PreferenceStore     read for tap mode, winners and duration; written by the
//                                        options sheet
//   presentationHost: PresentationHost   where the sheets and the alert go; found among the
//                                        ancestors when not given
//   trailingBarItem: Item                the bar's trailing buttons, placed by the cover
ToolScreen {
    id: screen
    objectName: "fingerRouletteView"

    property PreferenceStore preferenceStore: AppContainer ? AppContainer.preferenceStore : null
    property PresentationHost presentationHost: PresentationHost.host
    readonly property FingerRouletteViewModel viewModel: game

    trailingBarItem: Row {
        spacing: 4

        ZerezozuActionButton {
            objectName: "fingerHelpButton"
            visible: !game.isTapMode
            kind: "icon"
            image: Look.isAtLeast(26) ? "" : "common_help"
            symbol: Look.isAtLeast(26) ? "questionmark" : ""
            //% "Help"
            text: qsTrId("common_help")
            onClicked: screen.presentGuide()
        }
        ZerezozuActionButton {
            objectName: "fingerDeleteButton"
            visible: game.isTapMode
            kind: "icon"
            image: "touch_delete"
            //% "Delete"
            text: qsTrId("common_delete")
            enabled: game.canEditTaps
            onClicked: game.removeLastTap()
        }
        ZerezozuActionButton {
            objectName: "fingerResetButton"
            visible: game.isTapMode
            kind: "icon"
            image: "common_reset"
            //% "Reset"
            text: qsTrId("zerezozu_reset_wheel")
            enabled: game.canEditTaps
            onClicked: game.reset()
        }
    }

    function presentOptions() {
        if (screen.presentationHost)
            screen.presentationHost.presentComponent(optionsSheet, {
                preferenceStore: screen.preferenceStore
            })
    }

    function presentGuide() {
        if (screen.presentationHost)
            screen.presentationHost.presentComponent(guideSheet, {})
    }

    FingerRouletteViewModel {
        id: game
        objectName: "fingerRouletteViewModel"
        preferenceStore: screen.preferenceStore
    }

    FingerRouletteScreenController {
        viewModel: game
        presentationHost: screen.presentationHost
    }

    Component {
        id: optionsSheet
        FingerOptionView {}
    }

    Component {
        id: guideSheet
        FingerGuideView {}
    }

    Item {
        id: stack
        objectName: "fingerTouchArea"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: bottomBar.top }

        MultiTouchUIView {
            id: touchSurface
            objectName: "multiTouchView"
            anchors.fill: parent
            onTouchBegan: (id, position) => game.touchBegan(id, position)
            onTouchMoved: (id, position) => game.touchMoved(id, position)
            onTouchEnded: id => game.touchEnded(id)
            onTouchesCancelled: game.handleTouchesCancelled()
        }

        Repeater {
            objectName: "fingerMarkers"
            model: game.touchManager
            delegate: Item {
                id: slot
                required property point position
                required property color lightColor
                required property color darkColor
                required property string emoji
                required property int touchState
                x: position.x
                y: position.y

                FingerView {
                    x: -width / 2
                    y: -height / 2
                    touchColor: Look.dark ? slot.darkColor : slot.lightColor
                    touchState: slot.touchState
                    emoji: slot.emoji
                    style: game.isTapMode ? "tap" : "touch"
                    numberOfOrbitingDots: 16
                }
            }
        }

        Text {
            objectName: "fingerHint"
            visible: game.stateName === "idle"
            anchors.centerIn: parent
            width: Math.min(320, parent.width - 80)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: game.hintText
            textFormat: Text.PlainText
            font.pixelSize: 15
            color: Look.secondaryLabel
        }

        CountdownRing {
            visible: game.stateName === "countdown"
            anchors.centerIn: parent
            currentTime: game.countdownValue
            duration: 3
        }
    }

    ZerezozuBottomActions {
        id: bottomBar
        objectName: "fingerBottomActions"
        anchors.bottom: parent.bottom
        width: parent.width
        isMiddleProminent: true

        leading: ZerezozuActionButton {
            objectName: "fingerOptionsButton"
            image: "common_options"
            //% "Options"
            text: qsTrId("zerezozu_options")
            enabled: game.canPresentOptions
            onClicked: screen.presentOptions()
        }
        middle: ZerezozuActionButton {
            objectName: "fingerStartButton"
            //% "Start"
            text: qsTrId("touch_start")
            enabled: game.canStartRoll
            onClicked: game.startRoll()
        }
    }

    // A game never outlives the screen, nor starts before it is up.
    Component.onCompleted: game.reset()
    Component.onDestruction: game.reset()
}
