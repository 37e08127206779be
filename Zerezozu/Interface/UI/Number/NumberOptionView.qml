pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The number tool's options sheet: on systems with result history a row into the history of
// drawn numbers, then whether numbers are sorted and how long a roll lasts (0 to 30 s). Every
// change is stored at once; there is no Save.
//   preferenceStore: PreferenceStore   where the settings are read and written
//   signal historyRequested()          the history row, once the sheet is closing
//   presentedScreen: PresentedScreen   the sheet this view is shown in (set by the host)
OptionSheet {
    id: sheet
    objectName: "numberOptionView"

    property PreferenceStore preferenceStore: null

    signal historyRequested()

    // Half the height on a phone, the whole on a tablet (the sheet frame reads it).
    readonly property string presentationDetent: "medium"

    NumberOptionViewModel {
        id: options
        objectName: "numberOptionViewModel"
        preferenceStore: sheet.preferenceStore
    }

    function showHistory() {
        sheet.close()
        sheet.historyRequested()
    }

    Column {
        width: parent.width
        spacing: 28

        OptionSheetCard {
            visible: options.hasResultHistory
            IconTitleSubtitleRow {
                objectName: "historyRow"
                width: parent.width
                image: "common_history"
                //% "History"
                title: qsTrId("common_history")
                showDisclosureIndicator: true
                onClicked: sheet.showHistory()
            }
        }

        OptionSheetCard {
            IconTitleSwitchRow {
                objectName: "sortNumbersRow"
                width: parent.width
                image: "number_sort"
                //% "Sort numbers"
                title: qsTrId("settings_sort_numbers")
                isOn: options.sortNumbers
                onToggled: isOn => options.sortNumbers = isOn
            }
            IconTitleStepperRow {
                objectName: "animationDurationRow"
                width: parent.width
                image: "common_duration"
                //% "Animation duration"
                title: qsTrId("option_animation_duration")
                stepperValue: options.animationDuration
                stepperMinimum: 0
                stepperMaximum: 30
                displayValue: function (value) { return Math.trunc(value) + "s" }
                onStepperValueEdited: value => options.animationDuration = Math.round(value)
            }
        }
    }
}
