import QtQuick
import Zerezozu

// The footer of an EditorForm: the commands under the options (not while searching).
Column {
    id: footer
    objectName: "lastRowID"

    readonly property EditorForm form: ListView.view as EditorForm

    width: form ? form.width : 0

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
