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

        delegate: SwipeDelegate {
            id: row
            required property int index
            required property string description
            required property string dateText
            required property string faceImage

            width: ListView.view.width
            padding: 0
            objectName: "historyRow" + index

            // The default history row: the result on at most two lines and the date. A coin's
            // row leads with the face's picture, and its side's name has no line limit.
            contentItem: Rectangle {
                implicitHeight: Math.max(texts.implicitHeight, face.height) + 22
                color: Look.secondarySystemGroupedBackground
                Image {
                    id: face
                    objectName: "historyFace"
                    visible: row.faceImage !== ""
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: visible ? 32 : 0
                    height: 32
                    sourceSize.width: 64
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectFit
                    source: visible ? ImageAssets.source(row.faceImage) : ""
                }
                Column {
                    id: texts
                    x: face.visible ? face.x + face.width + 8 : 16
                    width: parent.width - x - 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        width: parent.width
                        text: row.description
                        textFormat: Text.PlainText
                        maximumLineCount: row.faceImage !== "" ? 1000 : 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        font.pixelSize: 17
                        color: Look.label
                    }
                    Text {
                        text: row.dateText
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Look.secondaryLabel
                    }
                }
                Rectangle {
                    visible: row.index < list.count - 1
                    anchors.bottom: parent.bottom
                    x: 16
                    width: parent.width - 16
                    height: 0.5
                    color: Look.separator
                }
            }
            background: Rectangle { color: Look.secondarySystemGroupedBackground }

            // A short swipe uncovers the delete button, which then takes the tap.
            swipe.right: SwipeActions {
                anchors.right: parent.right
                height: row.height

                SwipeAction {
                    objectName: "historyDelete"
                    symbol: "trash"
                    //% "Delete"
                    title: qsTrId("common_delete")
                    tint: Look.systemRed
                    onTriggered: row.removeLater()
                }
            }

            // Once the touch that asked for it has been handled: the row goes with its record,
            // and must not go while it still handles that touch.
            function removeLater() {
                const index = row.index
                Qt.callLater(() => histories.remove(index))
            }

            // A full swipe, the finger carried across most of the row, deletes without the
            // tap. The swipe itself stops at the button, so the finger is followed here: a
            // point handler only watches, it never takes the touch from the row.
            PointHandler {
                id: finger
                property real travel: 0
                onPointChanged: {
                    if (active)
                        travel = point.pressPosition.x - point.position.x
                }
                onActiveChanged: {
                    if (active) {
                        travel = 0
                    } else if (travel > row.width / 2) {
                        row.removeLater()
                    }
                }
            }

            onClicked: histories.copy(row.index)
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
