import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The in-place editor of one tag: the name field, a divider and the colour swatches. Every
// keystroke and every tap goes straight into the tag being edited (the view model's); nothing
// is stored until the tag list saves. The field takes the focus just after the cell appears.
//   viewModel: TagListViewModel
Item {
    id: cell

    required property TagListViewModel viewModel

    implicitHeight: column.implicitHeight + 32

    GroupedRowBackground {
        anchors.fill: parent
        roundedTop: true
        roundedBottom: true
    }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        TextField {
            id: nameField
            objectName: "tagNameField"
            width: parent.width
            //% "Tag Name"
            placeholderText: qsTrId("tag_name")
            placeholderTextColor: Look.placeholderText
            text: cell.viewModel.editingName
            color: Look.label
            font.pixelSize: 17
            background: Item {}
            EnterKey.type: Qt.EnterKeyDone
            onTextEdited: cell.viewModel.editingName = text
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Look.separator
        }

        InlineColorPicker {
            objectName: "tagColorPicker"
            width: parent.width
            colors: cell.viewModel.palette
            selectedColor: cell.viewModel.editingColor
            onPicked: (color) => cell.viewModel.editingColor = color
        }
    }

    // The keyboard comes up once the cell is in place.
    Timer {
        interval: 100
        running: true
        onTriggered: nameField.forceActiveFocus()
    }
}
