import QtQuick
import QtQuick.Shapes

// The system action glyph: a box with an arrow leaving it upwards, white.
Shape {
    width: 20
    height: 26
    ShapePath {
        strokeColor: "white"
        strokeWidth: 1.6
        fillColor: "transparent"
        startX: 6; startY: 9
        PathLine { x: 1; y: 9 }
        PathLine { x: 1; y: 25 }
        PathLine { x: 19; y: 25 }
        PathLine { x: 19; y: 9 }
        PathLine { x: 14; y: 9 }
    }
    ShapePath {
        strokeColor: "white"
        strokeWidth: 1.6
        fillColor: "transparent"
        startX: 10; startY: 17
        PathLine { x: 10; y: 1 }
        PathMove { x: 5; y: 6 }
        PathLine { x: 10; y: 1 }
        PathLine { x: 15; y: 6 }
    }
}
