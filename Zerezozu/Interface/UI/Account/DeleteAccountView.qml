import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The account deletion screen: what deleting means, and the red button that asks once more and
// deletes the account. While the deletion runs the screen is dimmed and takes no taps; once it is
// done the whole interface is rebuilt from its root.
//   loginManager: LoginManager
//   appState: AppState
Rectangle {
    id: root
    objectName: "deleteAccountView"

    property LoginManager loginManager
    property AppState appState
    readonly property alias viewModel: viewModel
    readonly property var stack: StackView.view

    color: Look.systemGroupedBackground

    DeleteAccountViewModel {
        id: viewModel
        loginManager: root.loginManager
        appState: root.appState
    }

    AccountNavigationBar {
        id: navigationBar
        width: parent.width
        title: qsTrId("account_delete")
        canGoBack: !!root.stack && root.StackView.index > 0
        onBackClicked: root.stack.pop()
    }

    Flickable {
        id: scroll
        anchors.top: navigationBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollIndicator.vertical: ScrollIndicator { active: true }

        UserInteraction {
            target: scroll
            isEnabled: !viewModel.isLoading
        }

        Column {
            id: column
            x: 16
            width: scroll.width - 32
            topPadding: 16
            spacing: 24

            Text {
                objectName: "deleteAccountWarning"
                width: column.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                //% "Deleting your account removes your sign-in methods and the decisions you shared from our servers. Decisions on this device stay."
                text: qsTrId("account_delete_warning")
                font.pixelSize: 17
                color: Look.label
            }

            AsyncActionButton {
                id: deleteButton
                objectName: "deleteAccountButton"
                width: column.width
                progressViewTintColor: "white"
                Component.onCompleted: viewModel.bindDelete(deleteButton.controller, deleteButton)

                CallToAction {
                    text: qsTrId("account_delete")
                    destructive: true
                }
            }
        }
    }
}
