import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Zerezozu

// A command row of the decision editor's form: icon, title and, for navigation, a chevron.
AbstractButton {
    id: commandRow

    property string iconName
    property string title
    property color tint: Look.label
    property bool disclosure: false
    property bool roundedTop: false
    property bool roundedBottom: false
    property int cornerRadius: 12

    implicitHeight: 56
    background: GroupedRowBackground {
        color: commandRow.pressed ? Look.secondarySystemFill
                                  : Look.secondarySystemGroupedBackground
        roundedTop: commandRow.roundedTop
        roundedBottom: commandRow.roundedBottom
        cornerRadius: commandRow.cornerRadius
        separatorInset: 56
    }
    contentItem: RowLayout {
        spacing: 12

        EditorIcon {
            Layout.leftMargin: 16
            Layout.preferredWidth: 28
            name: commandRow.iconName
            color: commandRow.tint === Look.label ? Look.accent : commandRow.tint
        }
        Text {
            Layout.fillWidth: true
            text: commandRow.title
            textFormat: Text.PlainText
            font.pixelSize: 17
            color: commandRow.tint
            elide: Text.ElideRight
        }
        EditorIcon {
            Layout.rightMargin: 12
            visible: commandRow.disclosure
            name: "common_disclosure"
            color: Look.tertiaryLabel
        }
    }
}
