pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The recorded results of a tool, newest first: the decision on the wheel's, or all of the
// number tool's or the coin's (a coin row shows the face that came up). A tap copies a result; a
// swipe to the leading side shows the delete button (a full swipe deletes at once); the menu at
// the bottom clears the list after a confirmation, removing only the records listed here.
//   zerezozuID: string               whose results are shown (the wheel's)
//   kind: string                     "wheel", "number" or "coin"
//   presentedScreen: PresentedScreen the sheet this view is shown in (set by the host)
Rectangle {
    id: historyView

    property string zerezozuID: ""
    property string kind: "wheel"
    property PresentedScreen presentedScreen: null
    property bool showingResetConfirmation: false

    objectName: "historyView"
    color: Look.systemGroupedBackground

    HistoryListModel {
        id: histories
        objectName: "historyListModel"
        zerezozuID: historyView.zerezozuID
        kind: historyView.kind
    }

    Item {
        id: navigationBar
        width: parent.width
        height: 52

        Text {
            anchors.centerIn: parent
            //% "History"
            text: qsTrId("common_history")
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }

        // The close button, at the cancellation place.
        CloseButton {
            objectName: "closeButton"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            onClicked: if (historyView.presentedScreen) historyView.presentedScreen.dismiss()
        }
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.top: navigationBar.bottom
        anchors.bottom: bottomBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 16
        anchors.topMargin: 8
        clip: true
        model: histories
        spacing: 0

        delegate: HistoryRow {
            required property int index

            objectName: "historyRow" + index
            width: ListView.view.width
            isLast: index === list.count - 1
            onCopyRequested: histories.copy(index)
            // Once the touch that asked for it has been handled: the row goes with its record,
            // and must not go while it still handles that touch.
            onRemoveRequested: {
                const removed = index
                Qt.callLater(() => histories.remove(removed))
            }
        }
    }

    // Shown while the list is empty.
    Column {
        objectName: "emptyHistory"
        visible: histories.isEmpty
        anchors.centerIn: list
        spacing: 10
        SymbolIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            symbol: "clock.arrow.trianglehead.counterclockwise.rotate.90"
            size: 44
            color: Look.secondaryLabel
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            //% "No history yet"
            text: qsTrId("history_empty")
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Look.label
        }
    }

    Rectangle {
        id: bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 50
        color: Look.systemGroupedBackground

        // The menu, at the leading end of the bar.
        ToolButton {
            id: menuButton
            objectName: "historyMenuButton"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            enabled: !histories.isEmpty
            contentItem: SymbolIcon {
                symbol: "ellipsis.circle"
                size: 22
                color: menuButton.enabled ? Look.accent : Look.tertiaryLabel
            }
            background: Item {}
            onClicked: menu.open()

            ListMenu {
                id: menu
                y: -height
                ListMenuItem {
                    objectName: "clearHistoryItem"
                    //% "Clear history"
                    text: qsTrId("history_clear")
                    symbol: "trash"
                    destructive: true
                    onTriggered: historyView.showingResetConfirmation = true
                }
            }
        }
    }

    // The clear-all confirmation: the message, the destructive clear and cancel.
    Rectangle {
        objectName: "clearConfirmation"
        visible: historyView.showingResetConfirmation
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.35)

        MouseArea {
            anchors.fill: parent
            onClicked: historyView.showingResetConfirmation = false
        }

        Column {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            x: 8
            width: parent.width - 16
            spacing: 8

            Rectangle {
                width: parent.width
                height: confirmColumn.height
                radius: 14
                color: Look.secondarySystemGroupedBackground
                Column {
                    id: confirmColumn
                    width: parent.width
                    Text {
                        width: parent.width
                        padding: 14
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        //% "Clear all results of this list?"
                        text: qsTrId("history_clear_confirm")
                        textFormat: Text.PlainText
                        font.pixelSize: 13
                        color: Look.secondaryLabel
                    }
                    Rectangle { width: parent.width; height: 0.5; color: Look.separator }
                    ItemDelegate {
                        objectName: "confirmClearButton"
                        width: parent.width
                        height: 56
                        contentItem: Text {
                            text: qsTrId("history_clear")
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 20
                            color: Look.systemRed
                        }
                        background: Item {}
                        onClicked: {
                            historyView.showingResetConfirmation = false
                            histories.clearAll()
                        }
                    }
                }
            }
            ItemDelegate {
                objectName: "cancelClearButton"
                width: parent.width
                height: 56
                contentItem: Text {
                    //% "Cancel"
                    text: qsTrId("common_cancel")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 20
                    font.weight: Font.DemiBold
                    color: Look.accent
                }
                background: Rectangle { radius: 14; color: Look.secondarySystemGroupedBackground }
                onClicked: historyView.showingResetConfirmation = false
            }
        }
    }
}
