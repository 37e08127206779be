import QtQuick

// Dims content and takes it out of reach: with isEnabled false the target shows at 60 % and
// ignores touches, which reach whatever lies beneath it.
//   target: Item
//   isEnabled: bool
QtObject {
    id: modifier

    property Item target: null
    property bool isEnabled: true

    property Binding opacityBinding: Binding {
        target: modifier.target
        property: "opacity"
        value: modifier.isEnabled ? 1.0 : 0.6
        when: modifier.target !== null
    }
    property Binding enabledBinding: Binding {
        target: modifier.target
        property: "enabled"
        value: modifier.isEnabled
        when: modifier.target !== null
    }
}
