import QtQuick
import Zerezozu

// The finger roulette options: how many fingers win, tap mode and the roll's duration, each
// written the moment it changes (no Save). The roulette behind follows at once.
//   preferenceStore: PreferenceStore   read and written by every row
//   presentedScreen: PresentedScreen   the sheet this view is shown in (set by the host)
OptionSheet {
    id: sheet
    objectName: "fingerOptionView"

    property PreferenceStore preferenceStore: null
    // Three short rows: the sheet opens at half height.
    readonly property string presentationDetent: "medium"

    FingerOptionViewModel {
        id: options
        objectName: "fingerOptionViewModel"
        preferenceStore: sheet.preferenceStore
    }

    Flickable {
        anchors.fill: parent
        contentHeight: form.height + 32
        clip: true

        Column {
            id: form
            width: parent.width

            OptionSheetCard {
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
            OptionSheetFooter {
                objectName: "winnersFooter"
                //% "How many fingers win each roll. At least one finger always loses."
                text: qsTrId("touch_tip_winners")
            }
            Item { width: 1; height: 20 }

            OptionSheetCard {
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
            OptionSheetFooter {
                objectName: "tapModeFooter"
                text: options.tapModeFooter
            }
            Item { width: 1; height: 20 }

            OptionSheetCard {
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
