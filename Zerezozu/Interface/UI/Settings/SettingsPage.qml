import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// One screen of the settings stack: an inline title with a back chevron (or, at the root, the
// close button), a trailing bar item, and a grouped form that scrolls.
//   title: string
//   canGoBack: bool                 the back chevron; else `closable` decides
//   closable: bool                  the close button at the leading edge
//   trailingBarItem: Item           shown at the bar's trailing edge
//   default content                 the sections, top to bottom
//   signal backClicked(), signal closeClicked()
Rectangle {
    id: page

    property string title: ""
    property bool canGoBack: false
    property bool closable: false
    property Item trailingBarItem: null
    default property alias content: form.data
    readonly property alias flickable: scroller

    signal backClicked()
    signal closeClicked()

    color: Look.systemGroupedBackground

    onTrailingBarItemChanged: {
        if (trailingBarItem) {
            trailingBarItem.parent = trailingHolder
            trailingBarItem.anchors.verticalCenter = trailingHolder.verticalCenter
            trailingBarItem.anchors.right = trailingHolder.right
        }
    }

    Item {
        id: navigationBar
        width: parent.width
        height: 52
        z: 1

        AbstractButton {
            objectName: "settingsBackButton"
            visible: page.canGoBack
            anchors { left: parent.left; leftMargin: 4; verticalCenter: parent.verticalCenter }
            implicitWidth: 44
            implicitHeight: 44
            //% "Back"
            Accessible.name: qsTrId("common_back")
            background: null
            contentItem: SymbolIcon {
                materialIcon: "chevron_left"
                size: 30
                color: Look.accent
            }
            onClicked: page.backClicked()
        }

        CloseButton {
            objectName: "settingsCloseButton"
            visible: page.closable && !page.canGoBack
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            onClicked: page.closeClicked()
        }

        Text {
            anchors.centerIn: parent
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: page.title
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: Look.label
        }

        Item {
            id: trailingHolder
            anchors { right: parent.right; rightMargin: 8; top: parent.top; bottom: parent.bottom }
            width: page.trailingBarItem ? page.trailingBarItem.width : 0
        }
    }

    Flickable {
        id: scroller
        objectName: "settingsScroller"
        anchors { top: navigationBar.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        contentWidth: width
        contentHeight: form.height + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: form
            y: 8
            // A readable measure on wide windows, as the platform's forms keep.
            width: Math.min(scroller.width, 720)
            x: (scroller.width - width) / 2
            spacing: 24
        }
    }
}
