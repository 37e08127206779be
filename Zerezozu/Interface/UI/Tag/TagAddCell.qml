import QtQuick
import Zerezozu

// The row that starts adding a tag: an empty ring and "add tag" in the accent colour. The whole
// row takes the tap.
//   signal clicked()
Item {
    id: root

    signal clicked()

    implicitWidth: cell.implicitWidth
    implicitHeight: 60

    GroupedRowBackground {
        anchors.fill: parent
        roundedTop: true
        roundedBottom: true
    }

    FormCellBackground {
        id: cell
        anchors.fill: parent
        backgroundColor: "transparent"

        Row {
            spacing: 8
            height: Math.max(dot.height, label.implicitHeight)

            TagDotView {
                id: dot
                anchors.verticalCenter: parent.verticalCenter
            }

            Text {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                //% "Add Tag"
                text: qsTrId("tag_add")
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: Look.accent
            }
        }
    }

    MouseArea {
        objectName: "tagAddCellTapArea"
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
