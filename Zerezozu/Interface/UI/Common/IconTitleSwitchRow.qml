import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// A row with an icon and title and a switch (tinted green). The switch shows `isOn` and never
// changes it: a flip emits toggled(), and the caller writes its value back.
//   icon: url, symbol: string, renderingMode: string, title: string, badge: string
//   color: var                     colour of icon and title
//   isOn: bool
//   signal toggled(bool isOn)      the user flipped the switch to `isOn`
ZerezozuRow {
    id: row

    property url icon
    property string symbol: ""
    property string image: ""
    property string renderingMode: "template"
    property string title: ""
    property var color: undefined
    property string badge: ""
    property bool isOn: false

    signal toggled(bool isOn)

    onClicked: {} // taps beside the switch do nothing

    leading: IconTitleView {
        icon: row.icon
        symbol: row.symbol
        image: row.image
        renderingMode: row.renderingMode
        title: row.title
        titleColor: row.color
        badge: row.badge
    }

    trailing: Switch {
        id: toggle
        implicitWidth: 51
        implicitHeight: 31
        padding: 0
        checked: row.isOn
        Accessible.name: row.title
        onToggled: {
            const wanted = checked
            // Back to the caller's value; it decides.
            checked = Qt.binding(() => row.isOn)
            row.toggled(wanted)
        }

        indicator: Rectangle {
            implicitWidth: 51
            implicitHeight: 31
            radius: height / 2
            color: toggle.checked ? Look.systemGreen : Look.systemGray5
            opacity: toggle.enabled ? 1 : 0.5

            Behavior on color { ColorAnimation { duration: 150 } }

            Rectangle {
                x: toggle.checked ? parent.width - width - 2 : 2
                y: 2
                width: 27
                height: 27
                radius: height / 2
                color: "white"
                border.width: 0.5
                border.color: Qt.rgba(0, 0, 0, 0.04)

                Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
            }
        }
        contentItem: Item {}
        background: Item {}
    }
}
