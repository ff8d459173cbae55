import QtQuick
import Kelo.Frame

// An avatar cut to a circle: the first of `sources` that loads (see RemoteImage), drawn through a
// round clip.
Item {
    id: circle

    property var sources: []

    RemoteImage {
        id: picture
        visible: false
        width: circle.width
        height: circle.height
        sourceSize: Qt.size(circle.width * 2, circle.height * 2)
        sources: circle.sources
        onStatusChanged: canvas.requestPaint()
    }
    Canvas {
        id: canvas
        anchors.fill: parent
        onWidthChanged: requestPaint()
        // drawImage() of an Image item loads the canvas's own copy of its picture, in the
        // background when it comes from the network; the circle is painted again once it is there.
        onImageLoaded: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (picture.status !== Image.Ready)
                return
            ctx.save()
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
            ctx.closePath()
            ctx.clip()
            ctx.drawImage(picture, 0, 0, width, height)
            ctx.restore()
        }
    }
}
