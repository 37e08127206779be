import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The login sheet: a navigation stack whose root is the login screen. It tells its flow when
// it comes on screen and dismisses itself once somebody signed in.
//   loginManager: LoginManager
//   loginFlow: LoginFlow           the flow that shows it
//   presentedScreen: PresentedScreen
StackView {
    id: stack
    objectName: "loginSheet"

    property LoginManager loginManager
    property LoginFlow loginFlow
    property PresentedScreen presentedScreen

    initialItem: LoginView {
        loginManager: stack.loginManager
        onDismissRequested: {
            if (stack.presentedScreen)
                stack.presentedScreen.dismiss(true)
        }
    }

    Component.onCompleted: {
        if (stack.loginFlow)
            stack.loginFlow.contentAppeared()
    }
}
