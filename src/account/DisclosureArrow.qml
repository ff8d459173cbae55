import QtQuick

// The ">" at the right end of a row that opens something.
Item {
    width: 8
    height: 14
    Canvas {
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = "#C7C7CC"
            ctx.lineWidth = 2
            ctx.beginPath()
            ctx.moveTo(1, 1)
            ctx.lineTo(width - 1, height / 2)
            ctx.lineTo(1, height - 1)
            ctx.stroke()
        }
    }
}
