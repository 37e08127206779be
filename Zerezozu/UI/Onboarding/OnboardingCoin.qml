import QtQuick
import Zerezozu

// The coin demo of the second page. Its coin scene comes with the coin tool; until then the
// demo's area stays empty.
Item {
    id: demo
    objectName: "onboardingCoin"

    property bool isActive: false

    function leftScreen() {}
}
