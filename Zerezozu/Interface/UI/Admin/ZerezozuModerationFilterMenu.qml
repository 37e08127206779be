pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Zerezozu

// The toolbar menu of a moderator's list that narrows it by state and by block status. It
// changes only its two properties, which the list that shows it owns; its symbol takes the
// accent colour while either narrows the list.
//   selectedState: string   a state's raw value, or "" for all states
//   blockedFilter: string   "All", "Unblocked" or "Blocked"
T.AbstractButton {
    id: button

    property string selectedState: ""
    property string blockedFilter: "All"

    readonly property bool active: ModerationLabels.isFilterActive(selectedState, blockedFilter)
    readonly property string summary: ModerationLabels.filterSummary(selectedState, blockedFilter)

    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: qsTrId("Filter")
    Accessible.description: summary

    contentItem: IconOnlyLabel {
        title: qsTrId("Filter")
        symbol: "line.3.horizontal.decrease"
        color: button.active ? Look.accent : Look.label
    }

    onClicked: menu.popup(button, 0, button.height)

    ListMenu {
        id: menu
        objectName: "moderationFilterMenu"

        // Stands in for the pickers' titles.
        component Heading: MenuItem {
            id: heading
            enabled: false
            implicitHeight: 32
            leftPadding: 16
            contentItem: Text {
                text: heading.text
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Look.secondaryLabel
            }
            background: null
        }

        Heading { text: qsTrId("State") }
        Repeater {
            model: ModerationLabels.stateChoices
            delegate: ListMenuItem {
                required property string modelData
                objectName: "stateChoice_" + (modelData || "all")
                text: ModerationLabels.stateChoiceText(modelData)
                symbol: button.selectedState === modelData ? "checkmark" : ""
                onTriggered: button.selectedState = modelData
            }
        }
        ListMenuSeparator {}
        Heading { text: qsTrId("Block status") }
        Repeater {
            model: ModerationLabels.blockedFilters
            delegate: ListMenuItem {
                required property string modelData
                objectName: "blockedChoice_" + modelData
                text: qsTrId(modelData)
                symbol: button.blockedFilter === modelData ? "checkmark" : ""
                onTriggered: button.blockedFilter = modelData
            }
        }
    }
}
