import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The navigation stack of a hosted screen (made by HostingBridge.makeNavigationController):
// its root is the hosted view, made with the given properties and the bridge; screens pushed
// over it show a bare back chevron (`backButtonTitle` is empty).
//   rootView: url or Component    the hosted view
//   rootProperties: object        its initial properties
//   hostingBridge: HostingBridge  handed to the root, which declares a `hostingBridge` property
StackView {
    id: stack
    objectName: "hostedNavigationStack"

    property var rootView
    property var rootProperties: ({})
    property HostingBridge hostingBridge
    property PresentedScreen presentedScreen
    property string backButtonTitle: ""

    Component.onCompleted: {
        const properties = Object.assign({}, stack.rootProperties)
        properties.hostingBridge = stack.hostingBridge
        stack.push(stack.rootView, properties, StackView.Immediate)
    }
}
