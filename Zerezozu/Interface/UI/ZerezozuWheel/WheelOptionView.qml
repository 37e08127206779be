pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The wheel options sheet: three quick actions on the decision on the wheel (shuffle, history,
// share), the theme row (it pushes the theme and palette screen onto the sheet's own stack), and
// the user's wheel preferences. The rows for repeats and weight
// hiding show, and are locked to, the decision's own value where it sets one. The quick
// actions are not carried out here: the sheet closes, then hands the action to the screen.
//   wheelViewModel: ZerezozuWheelViewModel   the decision on the wheel
//   preferenceStore: PreferenceStore         where the preferences are read and written
//   signal actionChosen(string action)       "shuffleOptions", "showHistory" or "shareZerezozu",
//                                            once the sheet is closing
//   presentedScreen: PresentedScreen         the sheet this view is shown in (set by the host)
Rectangle {
    id: sheet

    property ZerezozuWheelViewModel wheelViewModel: null
    property PreferenceStore preferenceStore: null
    property PresentedScreen presentedScreen: null

    signal actionChosen(string action)

    color: Look.systemGroupedBackground
    objectName: "wheelOptionView"

    WheelOptionViewModel {
        id: options
        objectName: "wheelOptionViewModel"
        preferenceStore: sheet.preferenceStore
        wheelViewModel: sheet.wheelViewModel
    }

    function choose(action) {
        // Closes first; the screen reacts once the sheet is on its way out.
        if (sheet.presentedScreen) {
            sheet.presentedScreen.dismiss()
        }
        sheet.actionChosen(action)
    }

    StackView {
        id: pageStack
        objectName: "wheelOptionPageStack"
        anchors.fill: parent
        initialItem: optionsPage
    }

    Component {
        id: themePage
        ZerezozuWheelThemeView {
            preferenceStore: sheet.preferenceStore
        }
    }

    OptionSheet {
        id: optionsPage
        objectName: "wheelOptionPage"
        presentedScreen: sheet.presentedScreen

        Flickable {
            anchors.fill: parent
            contentHeight: form.height + 32
            clip: true

            Column {
                id: form
                width: parent.width
                spacing: 0

                Row {
                    objectName: "quickActions"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 32
                    bottomPadding: 24

                    ActivityButton {
                        objectName: "shuffleAction"
                        type: "secondary"
                        image: "common_shuffle"
                        //% "Shuffle"
                        text: qsTrId("zerezozu_option_shuffle")
                        onClicked: sheet.choose("shuffleOptions")
                    }
                    ActivityButton {
                        objectName: "historyAction"
                        visible: options.hasResultHistory
                        type: "secondary"
                        image: "common_history"
                        //% "History"
                        text: qsTrId("common_history")
                        onClicked: sheet.choose("showHistory")
                    }
                    ActivityButton {
                        objectName: "shareAction"
                        type: "secondary"
                        image: "common_share"
                        //% "Share"
                        text: qsTrId("zerezozu_share")
                        onClicked: sheet.choose("shareZerezozu")
                    }
                }

                OptionSheetCard {
                    ZerezozuRow {
                        objectName: "themeRow"
                        width: parent.width
                        showDisclosureIndicator: true
                        leading: IconTitleView {
                            image: "settings_theme"
                            //% "Theme"
                            title: qsTrId("settings_theme")
                            badge: "new"
                        }
                        onClicked: pageStack.push(themePage)
                    }
                }
                Item { width: 1; height: 28 }

                OptionSheetCard {
                    IconTitleSwitchRow {
                        objectName: "allowRepeatsRow"
                        width: parent.width
                        image: "number_repeat"
                        //% "Allow repeats"
                        title: qsTrId("wheel_options_allow_repeats")
                        isOn: options.allowRepeats
                        enabled: !options.allowRepeatsLocked
                        onToggled: isOn => options.allowRepeats = isOn
                    }
                }
                OptionSheetFooter {
                    objectName: "allowRepeatsFooter"
                    text: options.allowRepeatsLocked
                          //% "This decision sets its own value."
                          ? qsTrId("wheel_options_overridden_by_zerezozu_tip")
                          //% "When off, a drawn option is switched off until the wheel is reset."
                          : qsTrId("wheel_options_allow_repeats_tip")
                }
                Item { width: 1; height: 20 }

                OptionSheetCard {
                    IconTitleSwitchRow {
                        objectName: "hideWeightsRow"
                        width: parent.width
                        image: "settings_hide_weights"
                        title: qsTrId("wheel_options_hide_weights")
                        isOn: options.hideWeights
                        enabled: !options.hideWeightsLocked
                        onToggled: isOn => options.hideWeights = isOn
                    }
                }
                OptionSheetFooter {
                    objectName: "hideWeightsFooter"
                    text: options.hideWeightsLocked ? qsTrId("wheel_options_overridden_by_zerezozu_tip")
                                                    : qsTrId("wheel_options_hide_weights_tip")
                }
                Item { width: 1; height: 20 }

                OptionSheetCard {
                    IconTitleSwitchRow {
                        objectName: "repeatOptionsRow"
                        width: parent.width
                        image: "common_duplicate"
                        //% "Repeat options"
                        title: qsTrId("wheel_options_repeat_options")
                        isOn: options.duplicateOptions
                        onToggled: isOn => options.duplicateOptions = isOn
                    }
                }
                OptionSheetFooter {
                    //% "Short option lists are repeated to fill the wheel."
                    text: qsTrId("wheel_options_repeat_options_tip")
                }
                Item { width: 1; height: 20 }

                OptionSheetCard {
                    IconTitleStepperRow {
                        objectName: "spinDurationRow"
                        width: parent.width
                        image: "common_duration"
                        //% "Spin duration"
                        title: qsTrId("settings_spin_duration")
                        stepperValue: options.spinDuration
                        stepperMinimum: options.minimumSpinDuration
                        stepperMaximum: options.maximumSpinDuration
                        displayValue: function (value) { return Math.trunc(value) + "s" }
                        onStepperValueEdited: value => options.spinDuration = Math.round(value)
                    }
                    IconTitleSwitchRow {
                        objectName: "speakResultRow"
                        width: parent.width
                        image: "settings_speak_result"
                        //% "Speak result"
                        title: qsTrId("settings_speak_result")
                        isOn: options.speakResult
                        onToggled: isOn => options.speakResult = isOn
                    }
                    IconTitleSwitchRow {
                        objectName: "confirmResetRow"
                        width: parent.width
                        image: "common_reset"
                        //% "Confirm before reset"
                        title: qsTrId("wheel_options_reset_wheel_requires_confirmation")
                        isOn: options.resetWheelRequiresConfirmation
                        onToggled: isOn => options.resetWheelRequiresConfirmation = isOn
                    }
                }
            }
        }
    }
}
