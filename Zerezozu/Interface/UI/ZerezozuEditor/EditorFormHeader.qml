import QtQuick
import Zerezozu

// The header of an EditorForm: the name section (not while searching) and the options'
// heading.
Column {
    id: header

    readonly property EditorForm form: ListView.view as EditorForm

    width: form ? form.width : 0

    // Made anew each time the search ends, from its file (a Loader makes its item in a context
    // of its own).
    Loader {
        id: nameSection
        objectName: "nameSection"
        width: parent.width
        active: header.form !== null && !header.form.searchActive
        visible: active
        Component.onCompleted: nameSection.setSource("EditorNameSection.qml",
                                                     { "form": header.form })
    }
    EditorSectionHeader {
        text: header.form && header.form.viewState ? header.form.viewState.optionsHeader : ""
    }
}
