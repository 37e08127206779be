import QtQuick
import Zerezozu

// The consent form of the global edition's ads.
AdPromptWindow {
    objectName: "adConsentWindow"
    //% "Your privacy matters"
    heading: qsTrId("ad_consent_title")
    //% "Wheelwise and its ad partners would like to use data from this device to choose and measure ads. You can say no; the app works the same either way."
    message: qsTrId("ad_consent_message")
    //% "Consent"
    yesTitle: qsTrId("ad_consent_accept")
    //% "Do not consent"
    noTitle: qsTrId("ad_consent_decline")
}
