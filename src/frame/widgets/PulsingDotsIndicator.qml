import QtQuick
import Kelo.Frame

// Dots that swell and fade one after the other while running; still and full-size when stopped.
Item {
    id: indicator

    property int count: 4
    property real dotRadius: 5
    property real dotSpacing: 5
    property int cycleMs: 800
    // Colour of each dot by index; dots beyond the list are black.
    property var colors: []
    property bool running: false
    property real phase: 0

    implicitWidth: count * dotRadius * 2 + Math.max(0, count - 1) * dotSpacing
    implicitHeight: dotRadius * 2

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: indicator.cycleMs
        loops: Animation.Infinite
        running: indicator.running && indicator.visible
    }

    Row {
        anchors.centerIn: parent
        spacing: indicator.dotSpacing
        Repeater {
            model: indicator.count
            // Each dot keeps its place; the dot in it swells and shrinks about its middle, drawn
            // at each size rather than scaled (see RoundDot).
            Item {
                id: slot
                required property int index
                readonly property real wave: indicator.running
                    ? 0.5 + 0.5 * Math.cos(2 * Math.PI * (indicator.phase - index / indicator.count))
                    : 1
                width: indicator.dotRadius * 2
                height: width
                RoundDot {
                    objectName: "pulsingDot" + slot.index
                    anchors.centerIn: parent
                    width: parent.width * (0.45 + 0.55 * slot.wave)
                    height: width
                    color: slot.index < indicator.colors.length ? indicator.colors[slot.index] : "black"
                    opacity: 0.35 + 0.65 * slot.wave
                }
            }
        }
    }
}
