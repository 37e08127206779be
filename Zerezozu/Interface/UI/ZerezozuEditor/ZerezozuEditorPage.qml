import QtQuick
import QtQuick.Controls.Basic
import Platform.Appearance
import Zerezozu

// One page of the editor's own navigation stack: an inline title bar with a back button (on
// pushed pages) or the page's own leading and trailing buttons, the content, and an optional
// bottom bar.
Page {
    id: page

    property string navigationTitle
    property string navigationSubtitle
    // Pushed pages get a back button; the root page puts its own buttons there.
    property bool showsBackButton: StackView.index > 0
    property alias leadingItems: leadingRow.data
    property alias trailingItems: trailingRow.data
    property alias bottomBarItems: bottomRow.data
    property bool showsBottomBar: false

    signal backRequested()

    background: Rectangle {
        color: Look.systemGroupedBackground
    }

    header: Item {
        implicitHeight: 52

        ToolButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            visible: page.showsBackButton
            //% "Back"
            Accessible.name: qsTrId("common_back")
            contentItem: Text {
                text: "chevron_left"
                font.family: SystemSymbols.fontFamily
                font.pixelSize: 32
                color: Look.accent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: null
            onClicked: page.backRequested()
        }

        Row {
            id: leadingRow
            anchors.left: backButton.visible ? backButton.right : parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
        }

        Column {
            anchors.centerIn: parent
            // With a subtitle the two lines keep clear of the sheet's grabber above them.
            anchors.verticalCenterOffset: page.navigationSubtitle.length > 0 ? 4 : 0
            width: Math.max(0, parent.width - 2 * Math.max(leadingRow.x + leadingRow.width, trailingRow.width + 8) - 16)

            Text {
                width: parent.width
                text: page.navigationTitle
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.weight: Font.DemiBold
                color: Look.label
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                visible: text.length > 0
                text: page.navigationSubtitle
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Look.secondaryLabel
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }

        Row {
            id: trailingRow
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
        }
    }

    footer: Rectangle {
        visible: page.showsBottomBar
        implicitHeight: page.showsBottomBar ? 50 : 0
        color: Look.thinMaterial

        Rectangle {
            width: parent.width
            height: 1
            color: Look.separator
        }

        Item {
            id: bottomRow
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
        }
    }
}
