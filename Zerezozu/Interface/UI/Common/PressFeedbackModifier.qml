import QtQuick

// The press animation of the drawn buttons: while pressed the target grows to 110 % about its
// centre and fades to 80 %, with a quick spring; released, it returns the same way. No sound,
// no haptic.
//   target: Item        the item that grows and fades (its scale and opacity are driven)
//   isPressed: bool
//   animated: bool      false: jump to the state (renders of a pressed button)
QtObject {
    id: feedback

    property Item target: null
    property bool isPressed: false
    property bool animated: true

    readonly property real scaleWhenPressed: 1.1
    readonly property real opacityWhenPressed: 0.8

    function apply() {
        if (!target)
            return
        scaleSpring.stop()
        opacitySpring.stop()
        const scale = isPressed ? scaleWhenPressed : 1.0
        const opacity = isPressed ? opacityWhenPressed : 1.0
        if (!animated) {
            target.scale = scale
            target.opacity = opacity
            return
        }
        scaleSpring.to = scale
        opacitySpring.to = opacity
        scaleSpring.start()
        opacitySpring.start()
    }

    onIsPressedChanged: apply()
    onTargetChanged: apply()

    // A spring of about 0.15 s response, barely overshooting.
    property SpringAnimation scaleSpring: SpringAnimation {
        target: feedback.target
        property: "scale"
        spring: 9
        damping: 0.85
        epsilon: 0.001
    }
    property SpringAnimation opacitySpring: SpringAnimation {
        target: feedback.target
        property: "opacity"
        spring: 9
        damping: 0.85
        epsilon: 0.001
    }
}
