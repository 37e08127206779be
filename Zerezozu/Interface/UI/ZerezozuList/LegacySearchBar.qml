import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The list's search field on systems before 17: a magnifying glass and the field on a capsule,
// and a cancel button that clears the text and ends the search. The field takes the focus as
// soon as the bar is shown.
//   searchText: string     the list's text (typing writes it through textEdited)
//   signal textEdited(string text)
//   signal cancelled()      the owner clears the text and ends the search
Item {
    id: bar
    objectName: "legacySearchBar"

    property string searchText: ""

    signal textEdited(string text)
    signal cancelled()

    implicitHeight: 44 + 8

    Row {
        x: 16
        y: 8
        width: parent.width - 32
        height: 44
        spacing: 8

        Rectangle {
            width: parent.width - cancelButton.width - 8
            height: 44
            radius: 22
            color: Look.secondarySystemGroupedBackground

            Row {
                x: 12
                width: parent.width - 24
                height: parent.height
                spacing: 8

                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    symbol: "magnifyingglass"
                    size: 20
                    color: Look.secondaryLabel
                }

                TextField {
                    id: field
                    objectName: "legacySearchField"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 28
                    //% "Search"
                    placeholderText: qsTrId("zerezozu_search")
                    placeholderTextColor: Look.placeholderText
                    text: bar.searchText
                    color: Look.label
                    font.pixelSize: 17
                    background: Item {}
                    EnterKey.type: Qt.EnterKeySearch
                    onTextEdited: bar.textEdited(text)
                    // Escape ends the search, as Cancel does.
                    Keys.onEscapePressed: bar.cancelled()
                }
            }
        }

        AbstractButton {
            id: cancelButton
            objectName: "legacySearchCancel"
            width: implicitContentWidth
            height: 44
            onClicked: bar.cancelled()
            contentItem: Text {
                //% "Cancel"
                text: qsTrId("common_cancel")
                textFormat: Text.PlainText
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 17
                color: Look.accent
            }
        }
    }

    Component.onCompleted: field.forceActiveFocus()
}
