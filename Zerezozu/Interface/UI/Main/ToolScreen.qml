import QtQuick

// The root of a tool's own screen, as the tool cover (ToolDestinationView) shows it under its
// bar. The screen may put items of its own into the bar; the cover moves them there:
//   principalBarItem: Item   in place of the tool's title
//   trailingBarItem: Item    at the bar's trailing edge
Item {
    property Item principalBarItem: null
    property Item trailingBarItem: null
}
