pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The screen that spins the chosen decision: the decision's wheel in the chosen theme's layout,
// the bottom bar with options, reset and edit (all disabled while the wheel spins), the options
// and history sheets, the reset and shuffle confirmations, and the shake (Ctrl+Shift+K here)
// that asks to shuffle. What a spin does is the view model's; the screen only forwards the
// wheel's reports and holds its presentation state.
//   viewModel: ZerezozuWheelViewModel   made over the app's stores unless the creator gives one
//   presentationHost: PresentationHost  where sheets and alerts go; found among the ancestors
//                                       when not given
//   signal editRequested(string zerezozuID)  the edit button, for the decision on the wheel
//   signal shareRequested(var zerezozu)  the options sheet's share: the store's key decision,
//                                       or a fresh sample decision when there is none
//   nameTappable: bool                  the title takes taps (set it when handling nameTapped)
//   signal nameTapped()                 the title in the wheel's layout was tapped
Item {
    id: screen

    property ZerezozuWheelViewModel viewModel: ZerezozuWheelViewModel {
        zerezozuStore: AppContainer.zerezozuStore
        preferenceStore: AppContainer.preferenceStore
    }
    property PresentationHost presentationHost: PresentationHost.host
    property bool nameTappable: false
    readonly property bool isSpinning: viewModel ? viewModel.isSpinning : false
    readonly property alias activeAlert: controller.activeAlert

    signal editRequested(string zerezozuID)
    signal shareRequested(var zerezozu)
    signal nameTapped()

    objectName: "zerezozuWheelView"
    implicitWidth: 390
    implicitHeight: 844

    ZerezozuWheelScreenController {
        id: controller
        objectName: "wheelScreenController"
        viewModel: screen.viewModel
        presentationHost: screen.presentationHost
        isShown: screen.visible && screen.Window.window !== null
    }

    // A desktop has no motion sensor: the shortcut stands in for shaking the device.
    Shortcut {
        sequence: "Ctrl+Shift+K"
        enabled: controller.isAppearing
        onActivated: DeviceShake.post()
    }

    function presentOptions() {
        if (!screen.presentationHost)
            return
        screen.presentationHost.presentComponent(optionsSheet, {
            wheelViewModel: screen.viewModel,
            preferenceStore: screen.viewModel.preferenceStore
        })
    }

    function presentHistory() {
        if (!screen.presentationHost)
            return
        screen.presentationHost.presentComponent(
            controller.hasHistoryStorage() ? historySheet : emptySheet,
            { zerezozuID: screen.viewModel.zerezozuID })
    }

    function handleOptionAction(action) {
        switch (action) {
        case "showHistory":
            presentHistory()
            break
        case "shareZerezozu":
            screen.shareRequested(controller.zerezozuToShare())
            break
        case "shuffleOptions":
            controller.requestShuffleConfirmation()
            break
        }
    }

    Component {
        id: optionsSheet
        WheelOptionView {
            onActionChosen: action => screen.handleOptionAction(action)
        }
    }

    Component {
        id: historySheet
        HistoryView {}
    }

    // Without history storage the sheet opens with nothing in it.
    Component {
        id: emptySheet
        Rectangle {
            property string zerezozuID
            property PresentedScreen presentedScreen
            objectName: "emptyHistorySheet"
            color: Look.systemGroupedBackground
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Look.systemBackground
    }

    // The wheel takes all the room above the bar (and above the hide-weights tip while it is
    // up, so the card never covers the rim); the theme's backdrop reaches under the bar to the
    // window's edges.
    Item {
        id: wheelArea
        objectName: "wheelArea"
        anchors.fill: parent

        ZerezozuWheel {
            id: wheel
            objectName: "zerezozuWheel"
            anchors.fill: parent
            bottomInset: bottomBar.height + (hideWeightsTipView.visible
                                             ? hideWeightsTipView.height + hideWeightsTipView.gap
                                             : 0)
            surface: screen.viewModel.surface
            resetTrigger: screen.viewModel.resetTrigger
            titleTappable: screen.nameTappable
            onTitleTapped: screen.nameTapped()
            onSpun: screen.viewModel.handleSpinStarted()
            onSpinEnded: (optionID, rotation) => screen.viewModel.handleSpinEndByID(optionID, rotation)
            onResultChanged: optionID => screen.viewModel.handleResultChangeByID(optionID)
            onSliceTapped: optionID => screen.viewModel.handleSliceTapByID(optionID)
            onNoEnabledItems: screen.viewModel.handleNoEnabledOptions()
        }
    }

    ZerezozuBottomActions {
        id: bottomBar
        objectName: "bottomActions"
        anchors.bottom: parent.bottom
        width: parent.width
        isMiddleProminent: false

        leading: ZerezozuActionButton {
            id: optionsButton
            objectName: "optionsButton"
            image: "common_options"
            //% "Options"
            text: qsTrId("zerezozu_options")
            enabled: !screen.isSpinning
            onClicked: screen.presentOptions()
        }
        middle: ZerezozuActionButton {
            objectName: "resetButton"
            //% "Reset"
            text: qsTrId("zerezozu_reset_wheel")
            enabled: !screen.isSpinning
            onClicked: controller.requestReset()
        }
        trailing: ZerezozuActionButton {
            objectName: "editButton"
            image: "common_edit"
            //% "Edit"
            text: qsTrId("common_edit")
            enabled: !screen.isSpinning
            onClicked: screen.editRequested(screen.viewModel.zerezozuID)
        }
    }

    // From system 18 on the options button carries the hide-weights tip, above it.
    PopoverTipModel {
        id: hideWeightsTip
        active: controller.isAppearing
    }
    PopoverTipView {
        id: hideWeightsTipView
        model: hideWeightsTip
        target: optionsButton
    }
}
