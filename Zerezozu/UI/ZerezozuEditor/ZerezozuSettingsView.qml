import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// The decision's own overrides of two global wheel settings. Each row offers automatic (the
// global preference applies), on and off; a choice goes straight into the edited decision and
// is stored with it when the editor saves.
ZerezozuEditorPage {
    id: page

    // "auto", "on" or "off" (see FeatureStatuses).
    property string allowRepeatsStatus: "auto"
    property string hideWeightsStatus: "auto"

    signal allowRepeatsStatusPicked(string status)
    signal hideWeightsStatusPicked(string status)

    //% "Wheel settings"
    navigationTitle: qsTrId("zerezozu_editor_wheel_settings")

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 0

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: rows.implicitHeight
                radius: 12
                color: Look.secondarySystemGroupedBackground

                Column {
                    id: rows
                    width: parent.width

                    FeatureStatusRow {
                        objectName: "allowRepeatsRow"
                        width: parent.width
                        // The stand-in of the "number_repeat" artwork.
                        symbol: "repeat"
                        //% "Allow repeats"
                        title: qsTrId("wheel_options_allow_repeats")
                        options: FeatureStatuses.allCases
                        optionText: status => FeatureStatuses.label(status)
                        selectedOption: page.allowRepeatsStatus
                        onOptionSelected: status => page.allowRepeatsStatusPicked(status)
                    }
                    Rectangle {
                        x: 56
                        width: parent.width - x
                        height: 1
                        color: Look.separator
                    }
                    FeatureStatusRow {
                        objectName: "hideWeightsRow"
                        width: parent.width
                        // The stand-in of the "settings_hide_weights" artwork.
                        symbol: "eye.slash"
                        title: qsTrId("wheel_options_hide_weights")
                        options: FeatureStatuses.allCases
                        optionText: status => FeatureStatuses.label(status)
                        selectedOption: page.hideWeightsStatus
                        onOptionSelected: status => page.hideWeightsStatusPicked(status)
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                //% "These settings apply to this wheel only. Automatic follows the global settings."
                text: qsTrId("zerezozu_editor_override_settings_tip")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 13
                color: Look.secondaryLabel
            }
        }
    }

    // One override: icon, title and a menu of the three statuses.
    component FeatureStatusRow: Item {
        id: row

        property string symbol
        property string title
        property var options: []
        property var optionText: function (option) { return String(option) }
        property string selectedOption

        signal optionSelected(string option)

        implicitHeight: 60

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            spacing: 12

            EditorIcon {
                name: row.symbol
                color: Look.accent
                Layout.preferredWidth: 28
            }
            Text {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font.pixelSize: 17
                color: Look.label
                elide: Text.ElideRight
            }
            ComboBox {
                id: picker
                objectName: "statusPicker"
                model: row.options
                currentIndex: Math.max(0, row.options.indexOf(row.selectedOption))
                displayText: row.optionText(row.selectedOption)
                delegate: ItemDelegate {
                    required property string modelData
                    width: picker.width
                    text: row.optionText(modelData)
                }
                onActivated: index => row.optionSelected(row.options[index])
            }
        }
    }
}
