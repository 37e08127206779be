pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Platform.Appearance
import Zerezozu

// Bulk entry of options: the user types or pastes many names, split at the delimiters chosen
// in the picker below. "Add" hands the parsed names over and returns to the editor; going back
// drops the text.
ZerezozuEditorPage {
    id: page

    readonly property ZerezozuQuickEditorModel model: ZerezozuQuickEditorModel {
        onSaved: names => page.saved(names)
    }

    // The parsed names, in text order (possibly none). The page is then closed by its owner.
    signal saved(var names)

    //% "Add options in bulk"
    navigationTitle: qsTrId("zerezozu_import_option")
    // The live count is a subtitle from 26 on; older systems have no subtitle.
    navigationSubtitle: Look.isAtLeast(26) ? model.parsedOptionCountText : ""
    showsBottomBar: true

    trailingItems: [
        ToolButton {
            objectName: "addButton"
            //% "Add"
            text: qsTrId("common_add")
            font.pixelSize: 17
            font.weight: Font.DemiBold
            palette.buttonText: Look.accent
            background: null
            onClicked: page.model.saveOptions()
        }
    ]

    bottomBarItems: [
        AbstractButton {
            id: delimiterButton
            objectName: "delimiterButton"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: delimiterLabel.implicitWidth + 16
            implicitHeight: delimiterLabel.implicitHeight + 8
            background: null
            contentItem: RowLayout {
                id: delimiterLabel
                spacing: 8

                EditorIcon {
                    name: "editor_delimiter"
                    color: Look.accent
                    Layout.minimumWidth: 24
                    Layout.minimumHeight: 24
                }
                Column {
                    Text {
                        //% "Delimiter"
                        text: qsTrId("zerezozu_editor_delimiter")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Look.label
                    }
                    Row {
                        spacing: 4
                        Text {
                            text: page.model.selectedDelimiterNames
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            color: Look.accent
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: SystemSymbols.glyph("chevron.down")
                            font.family: SystemSymbols.fontFamily
                            font.pixelSize: 12
                            font.bold: true
                            color: Look.accent
                        }
                    }
                }
            }
            onClicked: delimiterSheet.open()
        }
    ]

    Component.onCompleted: model.appear()

    Flickable {
        id: flickable
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: Math.max(height, editor.implicitHeight)
        clip: true
        // Scrolling puts the keyboard away.
        onMovementStarted: editor.focus = false

        TextArea.flickable: TextArea {
            id: editor
            objectName: "optionTextArea"
            text: page.model.optionString
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.pixelSize: 17
            color: Look.label
            topPadding: 8
            leftPadding: 6
            rightPadding: 6
            background: Rectangle {
                radius: 12
                color: Look.secondarySystemGroupedBackground
            }
            // The insertion point in the accent colour, blinking while the field has the focus.
            cursorDelegate: Rectangle {
                objectName: "optionTextCursor"
                width: 2
                color: Look.accent
                visible: editor.activeFocus && blink.shown

                Timer {
                    id: blink
                    property bool shown: true
                    interval: 500
                    repeat: true
                    running: editor.activeFocus
                    onRunningChanged: shown = true
                    onTriggered: shown = !shown
                }
                Connections {
                    target: editor
                    function onCursorPositionChanged() {
                        blink.shown = true
                        blink.restart()
                    }
                }
            }
            onTextChanged: page.model.optionString = text

            Text {
                objectName: "placeholder"
                x: 6 + 6
                y: 8 + 6
                width: parent.width - x - 6
                text: page.model.placeholderText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 17
                color: Look.secondaryLabel
                opacity: page.model.optionString.length === 0 ? 1 : 0
            }
        }
    }

    // The delimiter picker: one row per delimiter, a check on the chosen ones.
    Popup {
        id: delimiterSheet
        objectName: "delimiterPicker"
        parent: Overlay.overlay
        x: 0
        y: parent ? parent.height - height : 0
        width: parent ? parent.width : 0
        height: parent ? parent.height / 2 : 0
        modal: true
        padding: 0
        background: Rectangle {
            radius: 12
            color: Look.systemGroupedBackground
        }

        DelimiterPicker {
            anchors.fill: parent
            rows: page.model.delimiterRows
            onToggled: value => page.model.toggle(value)
            onCloseRequested: delimiterSheet.close()
        }
    }
}
