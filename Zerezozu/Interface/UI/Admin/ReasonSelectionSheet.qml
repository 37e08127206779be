pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// The form in which a moderator names why a decision is rejected or blocked: one reason of the
// action's list, and free text, which the reason "other" needs. Confirm is enabled only for a
// selection that can be sent; it hands the selection on once and the sheet ends. Every
// presentation starts with no reason and no text.
//   action: string                           "reject" or "block"
//   signal confirmed(action, reasonCode, detail)   detail "" for none
//   signal dismissed()                       Cancel, a confirm, or a tap outside
Rectangle {
    id: sheet
    objectName: "reasonSelectionSheet"

    property alias action: selection.action
    readonly property ReasonSelectionModel model: selection

    signal confirmed(string action, string reasonCode, string detail)
    signal dismissed()

    color: Look.systemGroupedBackground
    radius: 12

    // Taps on the sheet stay on the sheet: they never reach what it covers.
    MouseArea { anchors.fill: parent }

    ReasonSelectionModel {
        id: selection
        onConfirmed: (action, reasonCode, detail) => {
            sheet.confirmed(action, reasonCode, detail)
            sheet.dismissed()
        }
    }

    component SectionHeader: Text {
        x: 32
        width: form.width - 64
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Look.secondaryLabel
        wrapMode: Text.Wrap
    }
    component SectionFooter: Text {
        x: 32
        width: form.width - 64
        textFormat: Text.PlainText
        font.pixelSize: 13
        color: Look.secondaryLabel
        wrapMode: Text.Wrap
    }
    Item {
        id: navigationBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52

        BarTextButton {
            objectName: "reasonCancelButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            text: qsTrId("Cancel")
            onClicked: sheet.dismissed()
        }
        Text {
            objectName: "reasonSheetTitle"
            anchors.centerIn: parent
            text: selection.title
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }
        BarTextButton {
            objectName: "reasonConfirmButton"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: selection.confirmTitle
            prominent: true
            enabled: selection.canConfirm
            onClicked: selection.confirm()
        }
    }

    Flickable {
        id: form
        anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }
        contentHeight: content.implicitHeight + 24
        clip: true

        Column {
            id: content
            width: form.width
            spacing: 6

            SectionHeader { text: qsTrId("Reason") }
            Column {
                x: 16
                width: form.width - 32
                Repeater {
                    model: selection.options
                    delegate: Item {
                        id: option
                        required property var modelData
                        required property int index
                        objectName: "reasonRow_" + modelData.id
                        width: parent.width
                        height: Math.max(44, title.implicitHeight + 22)
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.title
                        Accessible.checked: modelData.selected

                        GroupedRowBackground {
                            anchors.fill: parent
                            roundedTop: option.index === 0
                            roundedBottom: option.index === selection.options.length - 1
                        }
                        Text {
                            id: title
                            anchors { left: parent.left; leftMargin: 16; right: check.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            text: option.modelData.title
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: 17
                            color: Look.label
                        }
                        SymbolIcon {
                            id: check
                            objectName: "reasonCheckmark"
                            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                            visible: option.modelData.selected
                            symbol: "checkmark"
                            size: 18
                            color: Look.accent
                            Accessible.ignored: true
                        }
                        TapHandler {
                            gesturePolicy: TapHandler.ReleaseWithinBounds
                            onTapped: selection.selectedReasonID = option.modelData.id
                        }
                    }
                }
            }
            SectionFooter { text: selection.footer }

            Item { width: 1; height: 12; visible: selection.hasSelectedOption }
            SectionHeader { visible: selection.hasSelectedOption; text: qsTrId("Additional details") }
            Rectangle {
                visible: selection.hasSelectedOption
                x: 16
                width: form.width - 32
                height: Math.min(Math.max(detailField.implicitHeight, 3 * 22 + 16), 6 * 22 + 16)
                radius: Look.glass ? 16 : 12
                color: Look.secondarySystemGroupedBackground

                TextArea {
                    id: detailField
                    objectName: "reasonDetailField"
                    anchors.fill: parent
                    padding: 8
                    leftPadding: 16
                    rightPadding: 16
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    font.pixelSize: 17
                    color: Look.label
                    placeholderText: qsTrId("Enter a specific reason")
                    placeholderTextColor: Look.placeholderText
                    background: null
                    text: selection.customReason
                    onTextChanged: selection.customReason = text
                }
            }
            SectionFooter {
                objectName: "reasonDetailCounter"
                visible: selection.hasSelectedOption
                text: selection.counterText
            }
        }
    }
}
