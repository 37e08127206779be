import QtQuick
import Zerezozu

// The finger roulette options: how many fingers win, tap mode and the roll's duration, each
// written the moment it changes (no Save). The roulette behind follows at once.
//   preferenceStore: PreferenceStore   read and written by every row
//   presentedScreen: PresentedScreen   the sheet this view is shown in (set by the host)
Rectangle {
    id: sheet
    objectName: "fingerOptionView"

    property PreferenceStore preferenceStore: null
    property PresentedScreen presentedScreen: null
    // Three short rows: the sheet opens at half height.
    readonly property string presentationDetent: "medium"

    color: Look.systemGroupedBackground

    FingerOptionViewModel {
        id: options
        objectName: "fingerOptionViewModel"
        preferenceStore: sheet.preferenceStore
    }

    component Footer: Text {
        width: parent ? parent.width : 0
        leftPadding: 32
        rightPadding: 32
        topPadding: 6
        bottomPadding: 4
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Look.secondaryLabel
    }

    component Card: Rectangle {
        default property alias rows: column.data
        x: 16
        width: parent ? parent.width - 32 : 0
        height: column.height
        radius: 10
        clip: true
        color: Look.secondarySystemGroupedBackground
        Column {
            id: column
            width: parent.width
        }
    }

    Item {
        id: navigationBar
        width: parent.width
        height: 52

        ModalCloseButton {
            objectName: "closeButton"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            onClicked: if (sheet.presentedScreen) sheet.presentedScreen.dismiss()
        }
    }

    Flickable {
        anchors.top: navigationBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: form.height + 32
        clip: true

        Column {
            id: form
            width: parent.width

            Card {
                IconTitleStepperRow {
                    objectName: "winnersRow"
                    width: parent.width
                    image: "touch_winner"
                    //% "Winners"
                    title: qsTrId("touch_winners")
                    stepperValue: options.touchWinners
                    stepperMinimum: options.minimumWinners
                    stepperMaximum: options.maximumWinners
                    displayValue: function (value) { return String(Math.trunc(value)) }
                    onStepperValueEdited: value => options.touchWinners = Math.round(value)
                }
            }
            Footer {
                objectName: "winnersFooter"
                //% "How many fingers win each roll. At least one finger always loses."
                text: qsTrId("touch_tip_winners")
            }
            Item { width: 1; height: 20 }

            Card {
                IconTitleSwitchRow {
                    objectName: "tapModeRow"
                    width: parent.width
                    image: "settings_tap_mode"
                    //% "Tap mode"
                    title: qsTrId("settings_tap_mode")
                    isOn: options.isTapMode
                    onToggled: isOn => options.isTapMode = isOn
                }
            }
            Footer {
                objectName: "tapModeFooter"
                text: options.tapModeFooter
            }
            Item { width: 1; height: 20 }

            Card {
                IconTitleStepperRow {
                    objectName: "durationRow"
                    width: parent.width
                    image: "common_duration"
                    //% "Animation duration"
                    title: qsTrId("option_animation_duration")
                    stepperValue: options.animationDuration
                    stepperMinimum: options.minimumDuration
                    stepperMaximum: options.maximumDuration
                    displayValue: function (value) { return Math.trunc(value) + "s" }
                    onStepperValueEdited: value => options.animationDuration = Math.round(value)
                }
            }
        }
    }
}
