import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import Zerezozu

// The decision's icon: one emoji, never shown empty. A tap opens the emoji picker; typed or
// pasted text is filtered so that only its last character stays, and only when it is an emoji.
Item {
    id: field

    // The bound icon; empty shows the placeholder emoji.
    property string text
    property string placeholder: "🤔"
    readonly property bool editing: input.activeFocus || picker.opened

    // A new icon was chosen (typed, pasted or picked).
    signal edited(string text)

    implicitWidth: 60
    implicitHeight: 60

    Rectangle {
        anchors.fill: parent
        radius: parent.height / 5
        color: Qt.rgba(Look.accent.r, Look.accent.g, Look.accent.b, 0.2)
        visible: field.editing
    }

    TextInput {
        id: input
        objectName: "emojiInput"
        anchors.fill: parent
        text: field.text.length > 0 ? field.text : field.placeholder
        horizontalAlignment: TextInput.AlignHCenter
        verticalAlignment: TextInput.AlignVCenter
        font.pixelSize: 30
        color: Look.label
        cursorVisible: false
        cursorDelegate: Item {}
        selectByMouse: false
        persistentSelection: false
        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase

        // Whatever was typed is judged by its last character; the field itself never keeps it.
        onTextEdited: {
            const shown = field.text.length > 0 ? field.text : field.placeholder
            const typed = text
            let replacement = typed
            if (typed.startsWith(shown)) {
                replacement = typed.substring(shown.length)
            } else if (typed.endsWith(shown)) {
                replacement = typed.substring(0, typed.length - shown.length)
            }
            const accepted = EmojiFilter.filter(replacement)
            if (accepted.length > 0) {
                field.edited(accepted)
            }
            text = Qt.binding(() => field.text.length > 0 ? field.text : field.placeholder)
        }
        Keys.onReturnPressed: focus = false
    }

    // Over the input: the input would take the press itself (and only focus), so the tap
    // never reached a handler below it.
    MouseArea {
        objectName: "emojiFieldTapArea"
        anchors.fill: parent
        onClicked: {
            input.forceActiveFocus()
            picker.open()
        }
    }

    EmojiPicker {
        id: picker
        objectName: "emojiPicker"
        parent: Overlay.overlay
        onPicked: emoji => {
            const accepted = EmojiFilter.filter(emoji)
            if (accepted.length > 0) {
                field.edited(accepted)
            }
        }
        onClosed: input.focus = false
    }
}
