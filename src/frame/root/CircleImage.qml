import QtQuick
import Kelo.Frame

// An avatar cut to a circle: the first of `sources` that loads (see RemoteImage), drawn through a
// round clip. The last of `sources` is the placeholder: it is drawn while the picture is still on
// its way, so a slow photo never leaves the circle empty.
//
// Like an Image it tells what it shows: `source` is the picture drawn in the circle right now
// (empty before any) and `status` is Image.Ready once one is drawn, so a check of the screen reads
// the circle's picture and not one that merely loaded.
Item {
    id: circle

    property var sources: []
    readonly property string placeholder: sources.length > 1 ? String(sources[sources.length - 1]) : ""
    readonly property url source: canvas.drawnSource
    readonly property size sourceSize: picture.sourceSize
    readonly property int status: canvas.drawnSource !== "" ? Image.Ready : Image.Null

    RemoteImage {
        id: picture
        visible: false
        width: circle.width
        height: circle.height
        sourceSize: Qt.size(circle.width * 2, circle.height * 2)
        sources: circle.sources
        onStatusChanged: canvas.requestPaint()
    }
    Image {
        id: placeholderImage
        visible: false
        width: circle.width
        height: circle.height
        sourceSize: Qt.size(circle.width * 2, circle.height * 2)
        source: circle.placeholder
        onStatusChanged: canvas.requestPaint()
    }
    Canvas {
        id: canvas

        property string drawnSource: ""

        // The canvas draws its own copy of a picture, loaded in the background: a picture whose copy
        // is not in yet is asked for (onImageLoaded paints again) and the next one is drawn meanwhile.
        function drawable(image) {
            const url = String(image.source)
            if (image.status !== Image.Ready || url === "")
                return ""
            if (!isImageLoaded(url))
                loadImage(url)
            return isImageLoaded(url) ? url : ""
        }

        anchors.fill: parent
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onImageLoaded: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const shown = drawable(picture) || drawable(placeholderImage)
            drawnSource = shown
            if (shown === "")
                return
            ctx.save()
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, Math.min(width, height) / 2, 0, 2 * Math.PI)
            ctx.closePath()
            ctx.clip()
            ctx.drawImage(shown, 0, 0, width, height)
            ctx.restore()
        }
    }
}
