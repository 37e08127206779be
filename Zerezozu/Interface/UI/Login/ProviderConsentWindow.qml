import QtQuick
import QtQuick.Controls.Basic
import Zerezozu

// Stands for a sign-in provider's app or sheet: it asks the person whether this app may sign
// them in with an account of that provider. Approve answers with the account's name; cancel,
// deny and closing the window (no answer) end it too.
Window {
    id: window
    objectName: "providerConsentWindow"

    required property ProviderAppWindows windows
    required property int token
    property string providerName: ""
    property string appID: ""
    property string scope: ""
    property string accountName: ""

    function choose(choice) {
        window.windows.answer(window.token, choice, accountField.text)
    }

    title: window.providerName
    width: 360
    height: 440
    color: Look.systemGroupedBackground
    onClosing: window.windows.answer(window.token, "", "")

    Column {
        x: 24
        y: 32
        width: parent.width - 48
        spacing: 16

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: window.providerName
            font.pixelSize: 28
            font.bold: true
            color: Look.label
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            text: "Wheelwise (" + window.appID + ") wants to sign you in with your "
                  + window.providerName + " account and read: " + window.scope + "."
            font.pixelSize: 15
            color: Look.secondaryLabel
        }

        TextField {
            id: accountField
            objectName: "consentAccountField"
            width: parent.width
            text: window.accountName
            placeholderText: "Account"
        }

        Button {
            objectName: "consentApproveButton"
            width: parent.width
            text: "Approve"
            enabled: accountField.text.trim() !== ""
            onClicked: window.choose("approve")
        }

        Button {
            objectName: "consentCancelButton"
            width: parent.width
            text: "Cancel"
            onClicked: window.choose("cancel")
        }

        Button {
            objectName: "consentDenyButton"
            width: parent.width
            text: "Deny"
            onClicked: window.choose("deny")
        }
    }
}
