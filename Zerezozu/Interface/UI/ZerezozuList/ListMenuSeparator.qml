import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The wide gap between the sections of a ListMenu.
MenuSeparator {
    padding: 0
    topPadding: 0
    bottomPadding: 0

    contentItem: Rectangle {
        implicitWidth: 200
        implicitHeight: 8
        color: Look.tertiarySystemFill
    }
}
