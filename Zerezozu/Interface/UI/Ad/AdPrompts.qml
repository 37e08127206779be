import QtQuick
import Zerezozu

// Where the ad set-up asks the user: the consent form and the tracking question, each a window
// of its own over `window`.
AdPromptHost {
    consentWindow: Component {
        AdConsentWindow {}
    }
    trackingWindow: Component {
        TrackingAuthorizationWindow {}
    }
}
