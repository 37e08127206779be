pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// The choice of delimiters for bulk entry, shown in a half-height sheet. It keeps no state:
// the quick editor's model says which rows are chosen and applies a tapped row.
Item {
    id: picker

    // {"value", "title", "selected"} per delimiter, in the picker's order.
    property var rows: []

    signal toggled(string value)
    signal closeRequested()

    Item {
        id: bar
        width: parent.width
        height: 52

        ToolButton {
            objectName: "closeButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            //% "Close"
            Accessible.name: qsTrId("common_close")
            background: null
            contentItem: EditorIcon {
                name: "xmark"
                color: Look.secondaryLabel
            }
            onClicked: picker.closeRequested()
        }
    }

    Rectangle {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.topMargin: 0
        height: column.implicitHeight
        radius: 12
        color: Look.secondarySystemGroupedBackground

        Column {
            id: column
            width: parent.width

            Repeater {
                model: picker.rows

                delegate: ItemDelegate {
                    id: delimiterRow
                    required property var modelData
                    required property int index

                    objectName: "delimiterRow_" + modelData.value
                    width: column.width
                    height: 52
                    background: Item {
                        Rectangle {
                            visible: delimiterRow.index > 0
                            x: 16
                            width: parent.width - x
                            height: 1
                            color: Look.separator
                        }
                    }
                    contentItem: RowLayout {
                        Text {
                            Layout.fillWidth: true
                            Layout.leftMargin: 4
                            text: delimiterRow.modelData.title
                            textFormat: Text.PlainText
                            font.pixelSize: 17
                            color: Look.label
                        }
                        EditorIcon {
                            visible: delimiterRow.modelData.selected
                            name: "common_check"
                            color: Look.accent
                        }
                    }
                    onClicked: picker.toggled(modelData.value)
                }
            }
        }
    }
}
