import QtQuick
import Zerezozu

// The question whether the app may track the user across other companies' apps and websites.
AdPromptWindow {
    objectName: "trackingAuthorizationWindow"
    //% "Allow Wheelwise to track your activity across other companies' apps and websites?"
    heading: qsTrId("tracking_request_title")
    //% "Your data is used to show you more relevant ads."
    message: qsTrId("tracking_request_message")
    //% "Allow"
    yesTitle: qsTrId("tracking_request_allow")
    //% "Ask App Not to Track"
    noTitle: qsTrId("tracking_request_ask_not_to_track")
}
