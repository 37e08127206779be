import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// A button for operations that take time and can fail. Give it any button (a CallToAction, a
// SecondaryCallToAction, a ZerezozuActionButton...); it runs `setup` once when first shown and
// `action` on each accepted tap. While either runs, the button's content is hidden (keeping
// its size) under a spinner and taps are ignored; it takes taps only when ready. A failure is
// logged and shown in an error alert; a backend error saying the app must be updated offers
// "common_update", which opens the app's store page. A failed set-up leaves it disabled.
//     AsyncActionButton {
//         action: () => viewModel.signIn()      // returns nothing, a value or a Promise
//         CallToAction { text: qsTrId("login_sign_in") }
//     }
//   button: Item (default)          the button; its clicked() starts the action
//   setup: function                 optional; run when the button first appears
//   action: function                run on each accepted tap; throw or reject to fail
//                                   (reject with {code: "APP_UPDATE_REQUIRED", message} for
//                                   the backend's update-required error)
//   progressViewTintColor: color    the spinner's colour; default: the secondary label colour
//   progressHidden: bool            hides the spinner while the action waits on something
//                                   shown over the screen (a question); the button stays busy
//   readonly controller: AsyncActionController   the state (buttonState, ready, loading,
//                                   hasErrorAlert, errorMessage); C++ screens set their
//                                   coroutines on it
Item {
    id: root

    default property Item button: null
    property alias setup: state.setup
    property alias action: state.action
    property color progressViewTintColor: Look.secondaryLabel
    property bool progressHidden: false
    readonly property AsyncActionController controller: state

    implicitWidth: button ? button.implicitWidth : 0
    implicitHeight: button ? button.implicitHeight : 0

    onButtonChanged: {
        if (!button)
            return
        button.parent = root
        button.anchors.fill = root
    }

    AsyncActionController {
        id: state
        alertSource: root
    }

    Binding {
        target: root.button
        property: "enabled"
        value: state.ready
        when: root.button !== null
    }
    // Hidden, not removed: the button keeps its size while the spinner shows.
    // The shared buttons draw their label at `labelOpacity`.
    Binding {
        target: root.button
        property: "labelOpacity"
        value: state.loading ? 0 : 1
        when: root.button !== null && root.button.labelOpacity !== undefined
    }

    Connections {
        target: root.button
        ignoreUnknownSignals: true
        function onClicked() { state.tap() }
    }

    BusyIndicator {
        objectName: "asyncActionSpinner"
        // Over the button, which is reparented here after the spinner is made.
        z: 1
        anchors.centerIn: parent
        // 4 points of room above and below, at most 32; a button too small for that room gets
        // a spinner of four fifths of its height (never a negative size).
        width: Math.min(32, Math.max(parent.height - 8, parent.height * 0.8, 0))
        height: width
        running: state.loading && !root.progressHidden
        visible: state.loading && !root.progressHidden
        palette.dark: root.progressViewTintColor
    }

    Component.onCompleted: state.appear()
}
