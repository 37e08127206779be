pragma ComponentBehavior: Bound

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
                        image: "number_repeat"
                        //% "Allow repeats"
                        title: qsTrId("wheel_options_allow_repeats")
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
                        image: "settings_hide_weights"
                        title: qsTrId("wheel_options_hide_weights")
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

        property string image
        property string title
        readonly property var options: FeatureStatuses.allCases
        property string selectedOption

        signal optionSelected(string option)

        implicitHeight: 60

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 12
            spacing: 12

            EditorIcon {
                name: row.image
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
            // A menu picker: the choice and the up-down arrows in the accent colour.
            ComboBox {
                id: picker
                objectName: "statusPicker"
                model: row.options
                currentIndex: Math.max(0, row.options.indexOf(row.selectedOption))
                displayText: FeatureStatuses.label(row.selectedOption)
                // As wide as the shown choice; the title gives way first.
                Layout.preferredWidth: implicitContentWidth + leftPadding + rightPadding
                leftPadding: 4
                rightPadding: arrows.width + 8
                font.pixelSize: 17
                background: Item {}
                contentItem: Text {
                    text: picker.displayText
                    textFormat: Text.PlainText
                    font: picker.font
                    color: Look.accent
                    horizontalAlignment: Text.AlignRight
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    opacity: picker.pressed ? 0.5 : 1
                }
                indicator: SymbolIcon {
                    id: arrows
                    x: picker.width - width - 2
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "chevron.up.chevron.down"
                    size: 18
                    color: Look.accent
                }
                delegate: ItemDelegate {
                    id: choice
                    required property string modelData
                    width: Math.max(picker.width, 160)
                    text: FeatureStatuses.label(choice.modelData)
                    contentItem: Text {
                        text: choice.text
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        color: Look.label
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        color: choice.highlighted || choice.pressed ? Look.secondarySystemFill
                                                                    : "transparent"
                    }
                }
                // The menu follows the colour scheme and opens under the choice, right-aligned.
                popup.width: Math.max(picker.width, 160)
                popup.x: picker.width - popup.width
                popup.background: Rectangle {
                    radius: 12
                    color: Look.secondarySystemGroupedBackground
                    border.width: 1
                    border.color: Look.separator
                }
                onActivated: index => row.optionSelected(row.options[index])
            }
        }
    }
}
