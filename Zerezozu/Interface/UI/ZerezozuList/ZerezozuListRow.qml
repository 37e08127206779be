import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// One decision of the list, as a rounded card: its icon, its name (two lines at most), the
// number of options, its tags' dots and an edit button; the selected decision has an accent
// outline. The row changes nothing: every gesture reports an action ("makeKey", "edit",
// "share", "tag", "duplicate", "remove") through actionRequested(). Swiping left shows delete
// (which asks first), share and, from system 18 on, a menu with tags and duplicate; a long
// press opens the menu of all actions, whose delete does not ask.
//   decisionIcon (the emoji; "icon" is the button's own), name: string; optionCount: int
//   selected: bool; badges: list
//   canReorder: bool; reorder: RowReorder; rowIndex: int
//   signal actionRequested(string action)
SwipeDelegate {
    id: row

    property string decisionIcon: ""
    property string name: ""
    property int optionCount: 0
    property bool selected: false
    property var badges: []
    property bool canReorder: false
    property RowReorder reorder: null
    property int rowIndex: -1

    signal actionRequested(string action)

    readonly property real cornerRadius: Look.glass ? 24 : 16
    readonly property bool dragged: reorder !== null && reorder.from === rowIndex && rowIndex >= 0

    implicitHeight: Math.max(76, implicitContentHeight + 24) + 8
    // The content keeps clear of the card's rounded edges.
    topPadding: 0
    bottomPadding: 0
    leftPadding: 28
    rightPadding: 28
    z: dragged ? 10 : 0
    transform: Translate { y: row.dragged ? row.reorder.offset : 0 }
    // A row being dragged is lifted off the list: a little larger, and the rows below show
    // through it.
    scale: dragged ? 1.03 : 1
    opacity: dragged ? 0.8 : 1

    onClicked: row.actionRequested("makeKey")
    // The menu opens under the card, as the card's own; with a mouse a right click opens it
    // where the pointer is, and does nothing else. The area takes the right button itself, over
    // the whole row: a handler beside the row's own press handling would pass the right press on
    // to it, and the row would open the decision as well.
    onPressAndHold: contextMenu.popup(row, 16, row.height - 4)
    MouseArea {
        objectName: "rowRightClickArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: mouse => contextMenu.popup(row, mouse.x, mouse.y)
    }

    // The card keeps its margins inside the background: the swipe places the background at the
    // swipe's offset and would drop the control's insets.
    background: Item {
        Rectangle {
            objectName: "card"
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            anchors.topMargin: 4
            anchors.bottomMargin: 4
            radius: row.cornerRadius
            color: Look.secondarySystemGroupedBackground

            Rectangle {
                objectName: "selectionOutline"
                anchors.fill: parent
                anchors.margins: 1
                radius: row.cornerRadius - 1
                color: "transparent"
                border.width: 2
                border.color: row.selected ? Look.accent : "transparent"
            }
        }
    }

    contentItem: RowLayout {
        spacing: 8

        // Emoji differ in width; a fixed box keeps the names of all rows aligned.
        EmojiText {
            Layout.preferredWidth: 44
            horizontalAlignment: Text.AlignHCenter
            text: row.decisionIcon
            font.pixelSize: 34
        }

        Column {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "zerezozuName"
                width: parent.width
                text: row.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 17
                color: Look.label
            }

            Text {
                objectName: "zerezozuOptionCount"
                width: parent.width
                // The count picks the plural form; the texts take the number as %1.
                //% "%1 option(s)"
                text: qsTrId("zerezozu_option_count", row.optionCount).arg(row.optionCount)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 13
                color: Look.secondaryLabel
            }
        }

        // The group takes the room of one dot; the margin keeps the name clear of the dots
        // that reach out to its left.
        TagBadgeView {
            objectName: "rowBadges"
            visible: row.badges.length > 0
            Layout.leftMargin: Math.max(0, row.badges.length - 1) * 8
            badges: row.badges
        }

        ZerezozuActionButton {
            objectName: "rowEditButton"
            kind: "icon"
            variant: "standard"
            //% "Edit"
            text: qsTrId("common_edit")
            image: "common_edit_mini"
            onClicked: row.actionRequested("edit")
        }

        Item {
            visible: row.canReorder
            Layout.preferredWidth: 24
            Layout.fillHeight: true

            SymbolIcon {
                anchors.centerIn: parent
                materialIcon: "drag_handle"
                size: 20
                color: Look.tertiaryLabel
            }

            MouseArea {
                objectName: "rowReorderHandle"
                anchors.fill: parent
                preventStealing: true
                property real startY: 0
                onPressed: (mouse) => {
                    startY = mapToItem(null, mouse.x, mouse.y).y
                    if (row.reorder)
                        row.reorder.begin(row.rowIndex)
                }
                onPositionChanged: (mouse) => {
                    if (row.reorder)
                        row.reorder.update(mapToItem(null, mouse.x, mouse.y).y - startY)
                }
                onReleased: if (row.reorder) row.reorder.end()
                onCanceled: if (row.reorder) row.reorder.end()
            }
        }
    }

    // What the swipe's actions do. The swipe makes its actions in a context of its own, so they
    // reach the row through their owner only.
    function confirmRemoval() {
        row.swipe.close()
        confirmation.open()
    }
    function share() {
        row.swipe.close()
        row.actionRequested("share")
    }
    function openMoreMenu() {
        moreMenu.popup(row, row.width - 16 - moreMenu.width, row.height - 4)
    }

    swipe.right: SwipeActions {
        id: actions
        readonly property ZerezozuListRow owner: actions.row as ZerezozuListRow
        trailingInset: 16
        verticalInset: 4
        spacing: 0

        SwipeAction {
            objectName: "rowSwipeDelete"
            symbol: "trash"
            //% "Delete"
            title: qsTrId("common_delete")
            tint: Look.systemRed
            onTriggered: actions.owner.confirmRemoval()
        }
        SwipeAction {
            objectName: "rowSwipeShare"
            symbol: "square.and.arrow.up"
            //% "Share"
            title: qsTrId("common_share")
            tint: Look.systemBlue
            onTriggered: actions.owner.share()
        }
        SwipeAction {
            objectName: "rowSwipeMore"
            visible: Look.isAtLeast(18)
            symbol: "ellipsis"
            //% "More"
            title: qsTrId("common_more")
            tint: Look.systemGreen
            onTriggered: actions.owner.openMoreMenu()
        }
    }

    ListMenu {
        id: moreMenu
        objectName: "rowMoreMenu"
        ListMenuItem {
            objectName: "rowMoreTag"
            symbol: "tag"
            //% "Tags"
            text: qsTrId("tag_title")
            onTriggered: { row.swipe.close(); row.actionRequested("tag") }
        }
        ListMenuItem {
            objectName: "rowMoreDuplicate"
            symbol: "circle.badge.plus"
            //% "Duplicate"
            text: qsTrId("zerezozu_duplicate")
            onTriggered: { row.swipe.close(); row.actionRequested("duplicate") }
        }
    }

    ListMenu {
        id: contextMenu
        objectName: "rowContextMenu"

        ListMenuItem {
            objectName: "rowMenuEdit"
            symbol: "pencil"
            //% "Edit"
            text: qsTrId("common_edit")
            onTriggered: row.actionRequested("edit")
        }
        ListMenuItem {
            objectName: "rowMenuShare"
            symbol: "square.and.arrow.up"
            //% "Share"
            text: qsTrId("common_share")
            onTriggered: row.actionRequested("share")
        }
        ListMenuItem {
            objectName: "rowMenuTag"
            symbol: "tag"
            //% "Tags"
            text: qsTrId("tag_title")
            onTriggered: row.actionRequested("tag")
        }
        ListMenuItem {
            objectName: "rowMenuDuplicate"
            symbol: "circle.badge.plus"
            //% "Duplicate"
            text: qsTrId("zerezozu_duplicate")
            onTriggered: row.actionRequested("duplicate")
        }
        ListMenuSeparator {}
        ListMenuItem {
            objectName: "rowMenuDelete"
            symbol: "trash"
            destructive: true
            //% "Delete"
            text: qsTrId("common_delete")
            onTriggered: row.actionRequested("remove")
        }
    }

    DeleteConfirmation {
        id: confirmation
        objectName: "rowDeleteConfirmation"
        onConfirmed: row.actionRequested("remove")
    }
}
