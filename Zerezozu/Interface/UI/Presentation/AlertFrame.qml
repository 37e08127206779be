import QtQuick
import Zerezozu

// Draws an AlertController: a centred alert, an action sheet sliding up from the bottom edge
// (phones), or an action sheet in a popover beside its source (tablets).
Item {
    id: frame

    required property AlertController screen
    required property PresentationHost host
    // 0 = off screen, 1 = in place; driven by the presentation.
    property real progress: 0
    readonly property Item contentHolder: frame

    readonly property bool isSheet: screen.preferredStyle === AlertController.ActionSheet
    readonly property PopoverPresentation popover: screen.popover
    readonly property bool asPopover: isSheet && popover !== null
    readonly property bool leaving: screen.phase === PresentedScreen.Disappearing

    // The buttons in the order they are drawn: the controller decides where each one goes.
    readonly property var cancelAction: screen.cancelAction
    readonly property bool hasCancelAction: cancelAction.index >= 0
    readonly property var alertActions: screen.alertActions
    readonly property var noAction: ({ title: "", style: "default", index: -1 })

    function trigger(actionIndex) {
        screen.triggerAction(actionIndex)
    }

    visible: progress > 0

    // Escape answers as the controller says (its cancel button, or the only one).
    focus: true
    Keys.onEscapePressed: frame.screen.escape()
    Component.onCompleted: forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: (frame.asPopover ? 0.1 : 0.25) * frame.progress
    }

    // Nothing below an alert takes a tap; a tap beside an action sheet cancels it.
    MouseArea {
        anchors.fill: parent
        onClicked: frame.screen.requestInteractiveDismissal()
    }

    // Inline components do not see this file's ids: what they show is handed to them.
    component Header: Column {
        id: header
        property string title
        property string message
        property bool compact: false
        readonly property bool empty: title.length === 0 && message.length === 0

        visible: !empty
        topPadding: compact ? 14 : 20
        bottomPadding: compact ? 14 : 20
        leftPadding: 16
        rightPadding: 16
        spacing: 3

        Text {
            width: header.width - header.leftPadding - header.rightPadding
            visible: text.length > 0
            text: header.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: header.compact ? 13 : 17
            font.weight: Font.DemiBold
            color: header.compact ? Look.secondaryLabel : Look.label
        }
        Text {
            width: header.width - header.leftPadding - header.rightPadding
            visible: text.length > 0
            text: header.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 13
            color: header.compact ? Look.secondaryLabel : Look.label
        }
    }

    component Separator: Rectangle {
        color: Look.separator
    }

    component ActionButton: Rectangle {
        id: button
        required property var action
        property bool large: false
        signal triggered(int actionIndex)

        objectName: "alertAction" + action.index
        implicitHeight: large ? 57 : 44
        color: tap.pressed ? Look.tertiarySystemFill : "transparent"

        Text {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            text: button.action.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: button.large ? 20 : 17
            font.weight: button.action.style === "cancel" ? Font.DemiBold : Font.Normal
            color: button.action.style === "destructive" ? Look.systemRed : Look.accent
        }
        MouseArea {
            id: tap
            anchors.fill: parent
            onClicked: button.triggered(button.action.index)
        }
    }

    // A group of buttons, one under the other, each after a hairline.
    component ButtonList: Column {
        id: list
        property var actions: []
        property bool large: false
        property bool lineBeforeFirst: true
        signal triggered(int actionIndex)

        Repeater {
            // Each row gets all it draws from its model entry.
            model: list.actions.map((action, position) => ({
                action: action,
                large: list.large,
                line: position > 0 || list.lineBeforeFirst
            }))
            delegate: Column {
                id: row
                required property var modelData
                signal triggered(int actionIndex)
                width: parent ? parent.width : 0

                Separator {
                    width: row.width
                    height: 1
                    visible: row.modelData.line
                }
                ActionButton {
                    width: row.width
                    action: row.modelData.action
                    large: row.modelData.large
                    onTriggered: actionIndex => row.triggered(actionIndex)
                }
            }
            onItemAdded: (position, item) => item.triggered.connect(list.triggered)
        }
    }

    // The alert.
    Rectangle {
        id: alertBox
        objectName: "alertBox"
        visible: !frame.isSheet
        anchors.centerIn: parent
        width: 270
        height: alertColumn.implicitHeight
        radius: 14
        color: Look.alertBackground
        clip: true
        opacity: frame.progress
        scale: frame.leaving ? 1 : 1 + 0.12 * (1 - frame.progress)

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: alertColumn
            width: parent.width

            Header {
                width: parent.width
                title: frame.screen.title
                message: frame.screen.message
            }

            ButtonList {
                width: parent.width
                visible: frame.alertActions.length !== 2
                actions: visible ? frame.alertActions : []
                onTriggered: actionIndex => frame.trigger(actionIndex)
            }

            Separator {
                visible: frame.alertActions.length === 2
                width: parent.width
                height: 1
            }
            Row {
                visible: frame.alertActions.length === 2
                width: parent.width

                ActionButton {
                    width: (parent.width - 1) / 2
                    action: parent.visible ? frame.alertActions[0] : frame.noAction
                    onTriggered: actionIndex => frame.trigger(actionIndex)
                }
                Separator {
                    width: 1
                    height: 44
                }
                ActionButton {
                    width: (parent.width - 1) / 2
                    action: parent.visible ? frame.alertActions[1] : frame.noAction
                    onTriggered: actionIndex => frame.trigger(actionIndex)
                }
            }
        }
    }

    // The action sheet of a phone.
    Column {
        id: sheetColumn
        objectName: "actionSheet"
        visible: frame.isSheet && !frame.asPopover
        width: Math.min(frame.width - 16, 420)
        x: (frame.width - width) / 2
        y: frame.height - 8 - height + (height + 8) * (1 - frame.progress)
        spacing: 8

        Rectangle {
            width: parent.width
            height: sheetGroup.implicitHeight
            visible: sheetGroup.implicitHeight > 0
            radius: 13
            color: Look.alertBackground
            clip: true

            MouseArea {
                anchors.fill: parent
            }

            Column {
                id: sheetGroup
                width: parent.width

                Header {
                    id: sheetHeader
                    width: parent.width
                    title: frame.screen.title
                    message: frame.screen.message
                    compact: true
                }
                ButtonList {
                    width: parent.width
                    actions: sheetColumn.visible ? frame.screen.sheetActions : []
                    large: true
                    lineBeforeFirst: !sheetHeader.empty
                    onTriggered: actionIndex => frame.trigger(actionIndex)
                }
            }
        }

        Rectangle {
            width: parent.width
            height: 57
            visible: frame.hasCancelAction
            radius: 13
            color: Look.tertiarySystemBackground
            clip: true

            ActionButton {
                anchors.fill: parent
                large: true
                action: frame.cancelAction
                onTriggered: actionIndex => frame.trigger(actionIndex)
            }
        }
    }

    // The action sheet of a tablet: a popover beside its source, or centred on it without an
    // arrow.
    Rectangle {
        id: popoverBox
        objectName: "popover"

        readonly property rect anchorRect: {
            // Read the sizes so the place follows a resized window.
            void (frame.width + frame.height)
            return frame.popover !== null ? frame.popover.sourceRectIn(frame)
                                          : Qt.rect(frame.width / 2, frame.height / 2, 0, 0)
        }
        readonly property bool beside: frame.popover !== null && frame.popover.arrowPermitted
        readonly property bool fitsBelow: anchorRect.y + anchorRect.height + 10 + height
                                          <= frame.height - 10

        function clamp(value, low, high) {
            return Math.max(low, Math.min(high, value))
        }

        visible: frame.asPopover
        width: 300
        height: popoverColumn.implicitHeight
        x: clamp(anchorRect.x + anchorRect.width / 2 - width / 2, 10, frame.width - width - 10)
        y: beside ? (fitsBelow ? anchorRect.y + anchorRect.height + 10
                               : Math.max(10, anchorRect.y - height - 10))
                  : clamp(anchorRect.y + anchorRect.height / 2 - height / 2, 10,
                          frame.height - height - 10)
        radius: 13
        color: Look.alertBackground
        border.color: Look.systemGray4
        border.width: 1
        clip: true
        opacity: frame.progress

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: popoverColumn
            width: parent.width

            Header {
                id: popoverHeader
                width: parent.width
                title: frame.screen.title
                message: frame.screen.message
                compact: true
            }
            ButtonList {
                width: parent.width
                actions: popoverBox.visible ? frame.screen.sheetActions : []
                large: true
                lineBeforeFirst: !popoverHeader.empty
                onTriggered: actionIndex => frame.trigger(actionIndex)
            }
        }
    }
}
