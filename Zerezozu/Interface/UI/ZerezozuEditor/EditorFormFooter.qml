import QtQuick
import Zerezozu

// The footer of an EditorForm: the commands under the options, or while searching a line
// saying that nothing matches (when nothing does).
Column {
    id: footer
    objectName: "lastRowID"

    readonly property EditorForm form: ListView.view as EditorForm

    width: form ? form.width : 0

    Text {
        objectName: "searchUnavailable"
        width: parent.width
        visible: footer.form !== null && footer.form.searchActive && footer.form.count === 0
        topPadding: 40
        //% "No Results"
        text: qsTrId("zerezozu_option_search_no_results")
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: Look.secondaryLabel
    }

    // Made anew each time the search ends, from its file (a Loader makes its item in a context
    // of its own).
    Loader {
        id: commands
        width: parent.width
        active: footer.form !== null && !footer.form.searchActive
        visible: active
        Component.onCompleted: commands.setSource("EditorFormCommands.qml", { "form": footer.form })
    }
}
