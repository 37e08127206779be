import QtQuick
import Zerezozu

// The tag list's header: the add row, and the room under it before the tags. As wide as its
// list.
//   signal addRequested()
Item {
    id: header

    signal addRequested()

    width: ListView.view ? ListView.view.width : 0
    height: 60 + 32

    TagAddCell {
        objectName: "tagAddCell"
        width: parent.width
        height: 60
        onClicked: header.addRequested()
        layer.enabled: false
        clip: true
    }
}
