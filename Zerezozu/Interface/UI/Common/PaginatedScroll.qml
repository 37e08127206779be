import QtQuick
import Zerezozu

// Page-by-page scrolling of a list whose delegates are the pages: from system 18 on each swipe
// moves exactly one page; on 17 a swipe always comes to rest on a page; before, the list
// scrolls freely.
//   target: ListView
QtObject {
    id: modifier

    property ListView target: null

    readonly property int snapMode: Look.isAtLeast(18) ? ListView.SnapOneItem
                                  : Look.isAtLeast(17) ? ListView.SnapToItem : ListView.NoSnap

    property Binding snapBinding: Binding {
        target: modifier.target
        property: "snapMode"
        value: modifier.snapMode
        when: modifier.target !== null
    }
}
