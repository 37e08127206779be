import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// One recorded result of the history list: the result on at most two lines and the date; a
// coin's row leads with the face's picture, and its side's name has no line limit. A tap asks
// for a copy; a swipe to the leading side shows the delete button, and a full swipe, the finger
// carried across most of the row, asks for the removal without the tap.
//   description, dateText: string; faceImage: string (the coin face's image, or "")
//   isLast: bool                 the last row draws no separator
//   signal copyRequested()
//   signal removeRequested()     the owner removes the record once the touch has been handled
SwipeDelegate {
    id: row

    required property string description
    required property string dateText
    required property string faceImage
    property bool isLast: false

    signal copyRequested()
    signal removeRequested()

    padding: 0

    contentItem: Row {
        leftPadding: 16
        rightPadding: 16
        topPadding: 11
        bottomPadding: 11
        spacing: 8

        Image {
            objectName: "historyFace"
            visible: row.faceImage !== ""
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            sourceSize.width: 64
            sourceSize.height: 64
            fillMode: Image.PreserveAspectFit
            source: visible ? ImageAssets.source(row.faceImage) : ""
        }
        Column {
            width: parent.width - x - parent.rightPadding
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
    }
    background: Rectangle {
        color: Look.secondarySystemGroupedBackground
        Rectangle {
            visible: !row.isLast
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 16
            height: 0.5
            color: Look.separator
        }
    }

    // A short swipe uncovers the delete button, which then takes the tap. The swipe makes its
    // actions in a context of their own: they reach the row through their owner only.
    swipe.right: SwipeActions {
        id: actions
        readonly property HistoryRow owner: actions.row as HistoryRow

        SwipeAction {
            objectName: "historyDelete"
            symbol: "trash"
            //% "Delete"
            title: qsTrId("common_delete")
            tint: Look.systemRed
            onTriggered: actions.owner.removeRequested()
        }
    }

    // The swipe itself stops at the button, so the finger is followed here: a point handler
    // only watches, it never takes the touch from the row.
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
                row.removeRequested()
            }
        }
    }

    onClicked: row.copyRequested()
}
