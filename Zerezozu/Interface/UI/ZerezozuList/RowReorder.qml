import QtQuick

// The drag of one row of a ListView to a new place: the row follows the finger, and on release
// the list is told the position before which it goes (the count of rows for the end), in the
// list as it was before the drag; dropping it where it was moves nothing.
//   view: ListView          the list
//   signal moved(int from, int destination)
QtObject {
    id: reorder

    property ListView view: null
    property int from: -1
    property real offset: 0
    readonly property bool active: from >= 0

    signal moved(int from, int destination)

    function begin(index) {
        from = index
        offset = 0
    }

    function update(deltaY) {
        offset = deltaY
    }

    // The position the dragged row would go before, or -1 for no change.
    function destination() {
        if (!view || from < 0)
            return -1
        const item = view.itemAtIndex(from)
        if (!item)
            return -1
        const centre = item.y + offset + item.height / 2
        let over = view.indexAt(view.width / 2, centre)
        if (over < 0)
            over = centre < 0 ? 0 : view.count - 1
        if (over === from)
            return -1
        return over > from ? over + 1 : over
    }

    function end() {
        const target = destination()
        const source = from
        from = -1
        offset = 0
        if (target >= 0)
            moved(source, target)
    }
}
