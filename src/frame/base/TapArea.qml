import QtQuick

// The tap target of anything that can lie over another tappable thing: buttons, bars, floating
// buttons, sheets and their dim layers, overlays and what sits in them. It fills its parent and
// takes the point as it is pressed, so the tap is its alone; a plain TapHandler only watches the
// point, and whatever lies under it (a row, the dim layer under a sheet) takes the same tap too.
// It is an item of its own rather than a handler on the parent: a parent that looks at presses
// itself (a Text) would pass the point on down, and a list under it would take the tap away.
// A drag that starts on it still scrolls a list it sits in; as on a button, a release back inside
// after moving taps. Rows of a list keep a plain TapHandler: nothing lies under them, and a drag
// never taps them.
Item {
    id: area

    readonly property alias pressed: handler.pressed

    signal tapped()

    anchors.fill: parent

    TapHandler {
        id: handler
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: area.tapped()
    }
}
