pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The account screen, pushed on a navigation stack: copy the user id, the sign-in methods of
// the region (link, or unlink after asking), sign out after asking, and the way to delete the
// account. While a method is linked or unlinked the screen is dimmed and takes no taps.
//   loginManager: LoginManager
//   appState: AppState            for the deletion screen
//   signal dismissRequested()     signed out, and nothing to pop back to
Rectangle {
    id: root
    objectName: "accountView"

    property LoginManager loginManager
    property AppState appState
    readonly property alias viewModel: viewModel
    readonly property var stack: StackView.view

    signal dismissRequested()

    color: Look.systemGroupedBackground

    AccountViewModel {
        id: viewModel
        loginManager: root.loginManager
        onDismissRequested: {
            if (root.stack && root.StackView.index > 0)
                root.stack.pop()
            else
                root.dismissRequested()
        }
    }

    AccountNavigationBar {
        id: navigationBar
        width: parent.width
        //% "Account"
        title: qsTrId("settings_account")
        canGoBack: !!root.stack && root.StackView.index > 0
        onBackClicked: root.stack.pop()
    }

    Item {
        id: content
        anchors.top: navigationBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        UserInteraction {
            target: content
            isEnabled: !viewModel.isLoading
        }

        Column {
            id: form
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 24

            // The user id: not shown, only copied.
            ZerezozuRow {
                objectName: "accountUserIDRow"
                width: form.width
                leading: Text {
                    textFormat: Text.PlainText
                    //% "User ID"
                    text: qsTrId("account_user_id")
                    font.pixelSize: 17
                    color: Look.label
                }
                trailing: AccountTextButton {
                    objectName: "accountCopyButton"
                    //% "Copy"
                    text: qsTrId("common_copy")
                    onClicked: viewModel.copyUserID()
                }
                onClicked: viewModel.copyUserID()
            }

            Column {
                width: form.width

                Repeater {
                    model: viewModel.rows

                    delegate: ZerezozuRow {
                        id: authCell

                        required property var modelData
                        required property int index

                        objectName: "authCell_" + modelData.type
                        width: form.width
                        leading: IconTitleView {
                            image: authCell.modelData.image
                            renderingMode: authCell.modelData.tinted ? "template" : "original"
                            title: authCell.modelData.title
                        }
                        trailing: AsyncActionButton {
                            id: authButton
                            objectName: "authCellButton_" + authCell.modelData.type
                            progressViewTintColor: Look.systemGray
                            Component.onCompleted: viewModel.bindRow(authCell.modelData.type,
                                                                     authButton.controller,
                                                                     authButton)

                            AccountTextButton {
                                text: authCell.modelData.label
                                color: authCell.modelData.linked ? Look.secondaryLabel : Look.accent
                            }
                        }

                        Rectangle {
                            visible: authCell.index > 0
                            x: 16
                            width: parent.width - 16
                            height: 1
                            color: Look.separator
                        }
                    }
                }
            }

            ZerezozuRow {
                objectName: "accountSignOutRow"
                width: form.width
                leading: AsyncActionButton {
                    id: signOutButton
                    objectName: "accountSignOutButton"
                    implicitWidth: form.width - 32
                    progressViewTintColor: Look.systemGray
                    Component.onCompleted: viewModel.bindSignOut(signOutButton.controller,
                                                                 signOutButton)

                    AccountTextButton {
                        //% "Sign Out"
                        text: qsTrId("account_sign_out")
                        color: Look.systemRed
                        horizontalAlignment: Text.AlignLeft
                    }
                }
            }
        }

        AccountTextButton {
            objectName: "accountDeleteButton"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            //% "Delete Account"
            text: qsTrId("account_delete")
            bold: true
            color: Look.secondaryLabel
            onClicked: {
                if (root.stack)
                    root.stack.push(deleteAccount, {
                        loginManager: root.loginManager,
                        appState: root.appState
                    })
            }
        }
    }

    Component {
        id: deleteAccount
        DeleteAccountView {}
    }
}
