import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The inline title of a pushed account screen, with a back chevron when there is a screen to go
// back to.
//   title: string
//   canGoBack: bool
//   signal backClicked()
Item {
    id: bar

    property string title: ""
    property bool canGoBack: false

    signal backClicked()

    height: 52

    T_BackButton {
        visible: bar.canGoBack
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        onClicked: bar.backClicked()
    }

    Text {
        anchors.centerIn: parent
        width: parent.width - 120
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: bar.title
        font.pixelSize: 17
        font.bold: true
        color: Look.label
    }

    component T_BackButton: AbstractButton {
        objectName: "accountBackButton"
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
    }
}
