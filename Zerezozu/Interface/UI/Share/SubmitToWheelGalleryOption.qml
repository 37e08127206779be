import QtQuick
import Zerezozu

// The share panel's option to submit the decision to the public gallery: a row that toggles as
// a whole, with a check mark, and the note on review below it.
//   isSelected: bool
//   signal toggled(bool selected)
Column {
    id: option
    objectName: "submitToWheelGalleryOption"

    property bool isSelected: false
    signal toggled(bool selected)

    spacing: 8

    Rectangle {
        objectName: "submitToWheelGalleryToggle"
        x: 16
        width: parent.width - 32
        height: 52
        radius: Look.glass ? 24 : 10
        color: Look.secondarySystemGroupedBackground

        IconTitleView {
            anchors { left: parent.left; leftMargin: 16; right: check.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            image: "common_discover"
            //% "Submit to the gallery"
            title: qsTrId("wheel_gallery_submit_option")
        }

        SymbolIcon {
            id: check
            objectName: "submitToWheelGalleryCheck"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            size: 24
            image: option.isSelected ? "common_check" : "common_checkbox"
            color: option.isSelected ? Look.accent : Look.secondaryLabel
        }

        TapHandler {
            onTapped: option.toggled(!option.isSelected)
        }
    }

    Text {
        x: 16
        width: parent.width - 32
        //% "Your wheel will appear in the public gallery after review."
        text: qsTrId("wheel_gallery_submit_for_review_message")
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: Look.secondaryLabel
    }
}
