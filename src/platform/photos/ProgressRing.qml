import QtQuick

// The circular progress ring: progress 0 … 1 drawn clockwise from the top, square ends, a ring
// as thick as `thicknessRatio` of the size, never touchable.
Item {
    id: ring

    property real progress: 0
    property real thicknessRatio: 0.1
    property color trackColor: Qt.rgba(1, 1, 1, 0.25)
    property color progressColor: "white"

    width: 40
    height: 40
    enabled: false

    onProgressChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const line = Math.max(1, Math.min(width, height) * ring.thicknessRatio)
            const r = (Math.min(width, height) - line) / 2
            ctx.lineWidth = line
            ctx.lineCap = "butt"
            ctx.strokeStyle = ring.trackColor
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            const p = Math.max(0, Math.min(1, ring.progress))
            if (p > 0) {
                ctx.strokeStyle = ring.progressColor
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + p * 2 * Math.PI)
                ctx.stroke()
            }
        }
    }
}
