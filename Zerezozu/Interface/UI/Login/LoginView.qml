pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// The sign-in screen: the app's icon and title, the region's provider buttons, the agreement to
// the terms and the privacy policy, and the region menu at the bottom. While a sign-in runs only
// the close button takes taps.
//   loginManager: LoginManager
//   signal dismissRequested()   the close button, or somebody signed in
Rectangle {
    id: root
    objectName: "loginView"

    property LoginManager loginManager
    readonly property alias viewModel: viewModel

    signal dismissRequested()

    color: Look.systemGroupedBackground

    LoginViewModel {
        id: viewModel
        loginManager: root.loginManager
        onDismissRequested: root.dismissRequested()
    }

    Item {
        id: toolbar
        width: root.width
        height: 52
        z: 1

        CloseButton {
            objectName: "loginCloseButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.dismissRequested()
        }
    }

    Item {
        id: content
        anchors.top: toolbar.bottom
        anchors.bottom: root.bottom
        width: root.width

        UserInteraction {
            target: content
            isEnabled: !viewModel.isLoading
        }

        Column {
            id: header
            y: 24
            width: parent.width
            spacing: 12

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                image: "app_icon"
                tinted: false
                size: 88
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                //% "Sign In"
                text: qsTrId("common_sign_in")
                font.pixelSize: 28
                font.bold: true
                color: Look.label
            }
        }

        Column {
            id: signIn
            anchors.top: header.bottom
            anchors.topMargin: 60
            x: 16
            width: parent.width - 32
            spacing: 8

            Repeater {
                model: viewModel.buttons

                delegate: AsyncActionButton {
                    id: providerButton

                    required property var modelData

                    objectName: "loginButton_" + modelData.type
                    width: signIn.width
                    progressViewTintColor: "white"
                    action: () => viewModel.tapProvider(providerButton.modelData.type)

                    LoginButton {
                        image: providerButton.modelData.image
                        tinted: providerButton.modelData.tinted
                        text: providerButton.modelData.title
                    }
                }
            }

            Row {
                id: agreement
                objectName: "loginAgreementRow"
                topPadding: 8
                leftPadding: 16
                rightPadding: 16
                width: parent.width
                spacing: 8

                Item {
                    objectName: "loginAgreementCheckbox"
                    width: 20
                    height: 20

                    SymbolIcon {
                        anchors.fill: parent
                        image: viewModel.agreed ? "common_check" : "common_checkbox"
                        size: 20
                        color: viewModel.agreed ? Look.accent : Look.secondaryLabel
                    }

                    TapHandler {
                        onTapped: viewModel.agreed = !viewModel.agreed
                    }
                }

                Text {
                    objectName: "loginAgreementText"
                    width: agreement.width - 20 - agreement.spacing - 32
                    textFormat: Text.StyledText
                    text: viewModel.agreementText
                    wrapMode: Text.Wrap
                    font.pixelSize: 15
                    color: Look.accent
                    linkColor: Look.accent
                    onLinkActivated: (link) => Qt.openUrlExternally(link)

                    TapHandler {
                        onTapped: (eventPoint) => {
                            if (parent.linkAt(eventPoint.position.x, eventPoint.position.y) === "")
                                viewModel.agreed = !viewModel.agreed
                        }
                    }
                }
            }
        }

        Column {
            id: regionSelector
            objectName: "regionSelector"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: regionLabel.implicitWidth + 16
                implicitHeight: regionLabel.implicitHeight + 16
                width: implicitWidth
                height: implicitHeight

                Row {
                    id: regionLabel
                    anchors.centerIn: parent
                    spacing: 4

                    Text {
                        objectName: "selectedRegionTitle"
                        textFormat: Text.PlainText
                        text: viewModel.selectedRegionTitle
                        font.pixelSize: 17
                        color: Look.accent
                    }

                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        symbol: "chevron.up.chevron.down"
                        size: 16
                        color: Look.accent
                    }
                }

                TapHandler {
                    onTapped: regionMenu.open()
                }

                Menu {
                    id: regionMenu
                    objectName: "regionMenu"
                    y: -height

                    Instantiator {
                        model: viewModel.regionOptions
                        onObjectAdded: (index, object) => regionMenu.insertItem(index, object)
                        onObjectRemoved: (index, object) => regionMenu.removeItem(object)

                        delegate: MenuItem {
                            id: option

                            required property var modelData

                            objectName: "regionOption_" + modelData.region
                            text: modelData.title
                            onTriggered: viewModel.selectedRegion = option.modelData.region

                            indicator: SymbolIcon {
                                x: option.width - width - 12
                                anchors.verticalCenter: parent.verticalCenter
                                symbol: option.modelData.selected ? "checkmark.circle.fill" : "circle"
                                size: 20
                                color: option.modelData.selected ? Look.systemBlue : Look.systemGray
                            }
                        }
                    }
                }
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                //% "Service Region"
                text: qsTrId("login_region")
                font.pixelSize: 15
                color: Look.secondaryLabel
            }
        }
    }
}
