import QtQuick

// Tells the old and the new value of something that changes: changed(old, new) after each
// change, the old value being the one seen at the last change (or at creation); with initial
// true also once at creation, with the value as both.
//   value: var
//   initial: bool
//   signal changed(var oldValue, var newValue)
QtObject {
    id: observer

    property var value
    property bool initial: false
    property var previousValue
    property bool ready: false

    signal changed(var oldValue, var newValue)

    onValueChanged: {
        if (!ready)
            return
        const old = previousValue
        previousValue = value
        observer.changed(old, value)
    }

    Component.onCompleted: {
        previousValue = value
        ready = true
        if (initial)
            observer.changed(value, value)
    }
}
