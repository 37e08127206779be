import QtQuick

// Insets the scrolled content of a Flickable (ListView, GridView...) on the given edges, while
// its scroll indicators and background stay where they are. An absent length means no margin.
//   target: Flickable
//   edges: int       Qt.LeftEdge | Qt.RightEdge (default both)
//   length: var      points; undefined: 0
QtObject {
    id: modifier

    property Flickable target: null
    property int edges: Qt.LeftEdge | Qt.RightEdge
    property var length: undefined

    readonly property real points: typeof length === "number" ? length : 0

    property Binding leftBinding: Binding {
        target: modifier.target
        property: "leftMargin"
        value: (modifier.edges & Qt.LeftEdge) ? modifier.points : 0
        when: modifier.target !== null
    }
    property Binding rightBinding: Binding {
        target: modifier.target
        property: "rightMargin"
        value: (modifier.edges & Qt.RightEdge) ? modifier.points : 0
        when: modifier.target !== null
    }
}
