import QtQuick
import Zerezozu

// The header of an EditorForm: the name section (not while searching) and the options'
// heading, and under it while searching a line saying that nothing matches (when nothing
// does). The line belongs here rather than under the rows: once every row is gone the list
// still puts its footer where the first row used to be, which after a scroll is far below
// the heading, whereas the header goes back to the top.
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
    Text {
        objectName: "searchUnavailable"
        width: parent.width
        visible: header.form !== null && header.form.searchActive && header.form.count === 0
        topPadding: 40
        //% "No Results"
        text: qsTrId("zerezozu_option_search_no_results")
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 20
        font.weight: Font.DemiBold
        color: Look.secondaryLabel
    }
}
