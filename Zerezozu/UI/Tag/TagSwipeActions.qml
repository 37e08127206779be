import QtQuick
import Zerezozu

// The actions a tag row's swipe uncovers: delete, then edit. They only report the tap; the
// row closes its swipe and acts.
//   signal deleteTriggered()
//   signal editTriggered()
SwipeActions {
    id: actions

    signal deleteTriggered()
    signal editTriggered()

    SwipeAction {
        objectName: "tagSwipeDelete"
        symbol: "trash"
        //% "Delete"
        title: qsTrId("common_delete")
        tint: Look.systemRed
        onTriggered: actions.deleteTriggered()
    }
    SwipeAction {
        objectName: "tagSwipeEdit"
        symbol: "pencil"
        //% "Edit"
        title: qsTrId("common_edit")
        tint: Look.accent
        onTriggered: actions.editTriggered()
    }
}
