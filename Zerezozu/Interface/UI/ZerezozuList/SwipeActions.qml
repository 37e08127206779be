import QtQuick
import QtQuick.Templates as T

// The actions a row's swipe uncovers, side by side: put it as a SwipeDelegate's swipe.right
// (the delegate is its parent).
//   exposed: bool (read-only)   false while the swipe is closed; the actions then take no press
//
// A swipe that has just closed still counts itself open until its transition has ended. A
// press on the card over the actions in that moment is taken for a press on them, and the
// delegate's press handling then goes round in a circle without end. While closed, the
// actions (which lie under the card) contain no point, so the press is the card's own.
//
// The delegate keeps the actions once made, shown under the card; a card with rounded corners
// would let their edges show there, so the closed actions are not drawn.
Row {
    id: actions

    readonly property bool exposed: !row || row.swipe.position !== 0
    // The delegate whose swipe uncovers the actions.
    readonly property T.SwipeDelegate row: parent as T.SwipeDelegate

    opacity: exposed ? 1 : 0

    containmentMask: QtObject {
        function contains(point: point): bool {
            return actions.exposed && point.x >= 0 && point.y >= 0 && point.x < actions.width
                && point.y < actions.height
        }
    }
}
