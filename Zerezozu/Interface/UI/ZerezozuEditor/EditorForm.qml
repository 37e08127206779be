pragma ComponentBehavior: Bound

import QtQuick
import Zerezozu

// The decision editor's form: the name section and the options' heading above the options,
// then the commands (add, import, wheel settings, tags); while searching, the matching options
// alone, or a line saying there are none.
ListView {
    id: form
    objectName: "editorForm"

    property ZerezozuEditorViewModel viewModel
    property ZerezozuEditorViewState viewState
    property bool searchActive: false
    property int cornerRadius: 12

    // The wheel settings row was tapped.
    signal settingsRequested()

    clip: true
    model: form.viewModel ? form.viewModel.optionsModel : null
    reuseItems: false
    // Keeps built rows around so that focus moves between nearby rows keep working.
    cacheBuffer: 600
    onMovementStarted: {
        form.userScrolled = true
        form.viewState.focusedField = ""
    }

    // The header (the name section) gets its height only after the view has placed its first
    // rows, which leaves the view scrolled past it. Until the user scrolls, the form is kept at
    // its top.
    property bool userScrolled: false
    function keepAtTop() {
        if (!form.userScrolled) {
            form.positionViewAtBeginning()
        }
    }
    function keepAtTopLater() {
        Qt.callLater(form.keepAtTop)
    }
    Component.onCompleted: form.keepAtTopLater()

    // The header and the footer come from their files: a list makes them in a context of its
    // own, where a component of this file (bound to it) cannot be made. They find this form
    // through ListView.view.
    header: Qt.createComponent("EditorFormHeader.qml", form)
    Connections {
        target: form.headerItem
        function onHeightChanged() { form.keepAtTopLater() }
    }

    delegate: OptionEditRow {
        width: form.width - 32
        x: 16
        viewModel: form.viewModel
        viewState: form.viewState
        cornerRadius: form.cornerRadius
        roundedTop: shownRow === 0
        // While searching no command rows close the section.
        roundedBottom: form.searchActive && shownRow === form.count - 1
    }

    footer: Qt.createComponent("EditorFormFooter.qml", form)
}
