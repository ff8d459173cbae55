import QtQuick
import QtQuick.Shapes

// A red dashed outline with rounded corners (radius 5, dash 5, gap 3, width 1) for a label:
//   Text { DottedlineBorder { anchors.fill: parent } }
Shape {
    id: border

    readonly property real r: Math.min(5, width / 2, height / 2)

    ShapePath {
        strokeColor: "#FF0000"
        strokeWidth: 1
        fillColor: "transparent"
        strokeStyle: ShapePath.DashLine
        dashPattern: [5, 3]
        startX: border.r + 0.5
        startY: 0.5
        PathLine { x: border.width - border.r - 0.5; y: 0.5 }
        PathArc { x: border.width - 0.5; y: border.r + 0.5; radiusX: border.r; radiusY: border.r }
        PathLine { x: border.width - 0.5; y: border.height - border.r - 0.5 }
        PathArc { x: border.width - border.r - 0.5; y: border.height - 0.5; radiusX: border.r; radiusY: border.r }
        PathLine { x: border.r + 0.5; y: border.height - 0.5 }
        PathArc { x: 0.5; y: border.height - border.r - 0.5; radiusX: border.r; radiusY: border.r }
        PathLine { x: 0.5; y: border.r + 0.5 }
        PathArc { x: border.r + 0.5; y: 0.5; radiusX: border.r; radiusY: border.r }
    }
}
