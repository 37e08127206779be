import QtQuick
import QtQuick.Controls.Basic

// The gallery list's footer: a spinner row while the next page loads, no room otherwise.
//   loading: bool
Item {
    property bool loading: false

    height: loading ? 56 : 0

    BusyIndicator {
        objectName: "galleryPageSpinner"
        anchors.centerIn: parent
        visible: parent.height > 0
        running: visible
    }
}
