import QtQuick
import QtQuick.Shapes
import Kelo.Frame

// One of Home's coach marks: its words in a white outlined pill and a dashed white arrow from the
// pill's top edge up to what it points at. The owner places it: the arrowhead ends at `tip`, the
// pill fills `pill` (both in the parent's coordinates), and the item's own box is what it covers.
Item {
    id: mark

    property string text
    property point tip
    property rect pill
    // The words' size: 1 is the full size, less where the pill is narrower than the words need.
    property real fontScale: 1

    readonly property real fullFontSize: 14
    // The stem leaves the pill's top edge below the tip, off the pill's round ends where it can.
    readonly property point foot: Qt.point(Math.max(pill.x + 10, Math.min(pill.x + pill.width - 10, tip.x)), pill.y)

    readonly property real headLength: 12
    readonly property real headHalfWidth: 6
    readonly property real angle: Math.atan2(tip.y - foot.y, tip.x - foot.x)

    x: Math.min(pill.x, tip.x - headHalfWidth)
    y: Math.min(pill.y, tip.y)
    width: Math.max(pill.x + pill.width, tip.x + headHalfWidth) - x
    height: Math.max(pill.y + pill.height, tip.y) - y

    Rectangle {
        objectName: "coachMarkPill"
        x: mark.pill.x - mark.x
        y: mark.pill.y - mark.y
        width: mark.pill.width
        height: mark.pill.height
        radius: height / 2
        color: "transparent"
        border.color: "#FFFFFF"
        border.width: 2
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: mark.text
            color: "#FFFFFF"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: Math.max(10, mark.fullFontSize * mark.fontScale)
        }
    }

    // The dashed stem, from the pill to the base of the arrowhead, and the head.
    Shape {
        x: -mark.x
        y: -mark.y
        width: mark.x + mark.width
        height: mark.y + mark.height
        ShapePath {
            strokeColor: "#FFFFFF"
            strokeWidth: 2
            strokeStyle: ShapePath.DashLine
            dashPattern: [2.5, 2]
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            startX: mark.foot.x
            startY: mark.foot.y - 3
            PathLine {
                x: mark.tip.x - (mark.headLength - 1) * Math.cos(mark.angle)
                y: mark.tip.y - (mark.headLength - 1) * Math.sin(mark.angle)
            }
        }
        ShapePath {
            strokeColor: "transparent"
            fillColor: "#FFFFFF"
            startX: mark.tip.x
            startY: mark.tip.y
            PathLine {
                x: mark.tip.x - mark.headLength * Math.cos(mark.angle) - mark.headHalfWidth * Math.sin(mark.angle)
                y: mark.tip.y - mark.headLength * Math.sin(mark.angle) + mark.headHalfWidth * Math.cos(mark.angle)
            }
            PathLine {
                x: mark.tip.x - mark.headLength * Math.cos(mark.angle) + mark.headHalfWidth * Math.sin(mark.angle)
                y: mark.tip.y - mark.headLength * Math.sin(mark.angle) - mark.headHalfWidth * Math.cos(mark.angle)
            }
            PathLine { x: mark.tip.x; y: mark.tip.y }
        }
    }
}
