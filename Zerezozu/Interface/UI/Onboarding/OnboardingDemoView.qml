import QtQuick

// What a page of the introduction knows of its demo: whether the page is current, and that
// the page has left the screen (a demo that runs a timer stops it there).
Item {
    property bool isActive: false

    function leftScreen() {}
}
