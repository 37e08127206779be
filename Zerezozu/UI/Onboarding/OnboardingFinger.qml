import QtQuick
import Zerezozu

// The finger demo of the last page. Its hands and finger markers come with the finger
// roulette; until then the demo's area stays empty.
Item {
    id: demo
    objectName: "onboardingFinger"

    property bool isActive: false

    function leftScreen() {}
}
