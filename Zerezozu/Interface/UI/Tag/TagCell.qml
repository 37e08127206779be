import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// The row of one stored tag: its dot, its name and, when chosen, a check in the tag's colour.
// A tap is the tag list's (it toggles the choice). Swiping left shows delete (which asks first)
// and edit; a long press opens a menu with edit and delete (which deletes at once). The drag
// handle at the trailing end reorders the rows.
//   tagID, name: string      the tag
//   tagColor: color          its colour ("transparent" for none)
//   isSelected: bool
//   reorder: RowReorder      the list's drag, or null
//   rowIndex: int            its row; lastRow: bool   whether it is the list's last
//   signal tapped()
//   signal editRequested()
//   signal deleteRequested()  the row's delete, confirmed or from the menu
SwipeDelegate {
    id: row

    property string tagID: ""
    property string name: ""
    property color tagColor: "transparent"
    property bool isSelected: false
    property RowReorder reorder: null
    property int rowIndex: -1
    property bool lastRow: false

    signal tapped()
    signal editRequested()
    signal deleteRequested()

    readonly property bool hasColor: tagColor.a > 0
    readonly property bool dragged: reorder !== null && reorder.from === rowIndex && rowIndex >= 0

    implicitHeight: 60
    padding: 0
    z: dragged ? 10 : 0
    transform: Translate { y: row.dragged ? row.reorder.offset : 0 }
    // A row being dragged is lifted off the list: a little larger, and the rows below show
    // through it.
    scale: dragged ? 1.03 : 1
    opacity: dragged ? 0.8 : 1

    onClicked: row.tapped()
    onPressAndHold: menu.popup(row, 16, row.height)
    // With a mouse a right click opens the menu where the pointer is and never toggles the tag:
    // the area takes the right button before the row's own press handling sees it.
    MouseArea {
        objectName: "tagRightClickArea"
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        onClicked: mouse => menu.popup(row, mouse.x, mouse.y)
    }

    // The rows form one rounded section, parted by lines that start at the names.
    background: GroupedRowBackground {
        roundedTop: row.rowIndex === 0
        roundedBottom: row.lastRow
        separatorInset: 16 + 16 + 8
    }

    contentItem: Item {
        implicitHeight: 60

        // The name takes what the dot, the check and the handle leave, less 8 at the end.
        RowLayout {
            x: 16
            width: parent.width - 40
            height: parent.height
            spacing: 8

            TagDotView {
                color: row.tagColor
            }

            Text {
                objectName: "tagName"
                Layout.fillWidth: true
                text: row.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 17
                color: Look.label
            }

            SymbolIcon {
                objectName: "tagCheck"
                opacity: row.isSelected ? 1 : 0
                materialIcon: "check"
                size: 20
                color: row.hasColor ? row.tagColor : Look.secondaryLabel
            }

            Item {
                Layout.preferredWidth: 28
                Layout.fillHeight: true

                SymbolIcon {
                    anchors.centerIn: parent
                    materialIcon: "drag_handle"
                    size: 20
                    color: Look.tertiaryLabel
                }

                MouseArea {
                    objectName: "tagReorderHandle"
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
    }

    // The swipe makes its actions in a context of their own: they reach the row through their
    // owner only.
    function confirmSwipeDelete() {
        row.swipe.close()
        confirmation.open()
    }
    function swipeEdit() {
        row.swipe.close()
        row.editRequested()
    }

    swipe.right: SwipeActions {
        id: actions
        readonly property TagCell owner: actions.row as TagCell

        SwipeAction {
            objectName: "tagSwipeDelete"
            symbol: "trash"
            //% "Delete"
            title: qsTrId("common_delete")
            tint: Look.systemRed
            onTriggered: actions.owner.confirmSwipeDelete()
        }
        SwipeAction {
            objectName: "tagSwipeEdit"
            symbol: "pencil"
            //% "Edit"
            title: qsTrId("common_edit")
            tint: Look.accent
            onTriggered: actions.owner.swipeEdit()
        }
    }

    ListMenu {
        id: menu
        objectName: "tagContextMenu"

        ListMenuItem {
            objectName: "tagMenuEdit"
            symbol: "pencil"
            //% "Edit"
            text: qsTrId("common_edit")
            onTriggered: row.editRequested()
        }
        ListMenuItem {
            objectName: "tagMenuDelete"
            symbol: "trash"
            destructive: true
            //% "Delete"
            text: qsTrId("common_delete")
            onTriggered: row.deleteRequested()
        }
    }

    DeleteConfirmation {
        id: confirmation
        objectName: "tagDeleteConfirmation"
        onConfirmed: row.deleteRequested()
    }
}
