import QtQuick
import QtQuick.Window
import Kelo.Platform
import Kelo.Tasks

// One photo page: the zoomable image on black, the loading ring, the failure image and the taps.
// The zoom state is the page's (C++); this only draws it and reports taps, drags and pinches.
Item {
    id: pageItem

    required property PVZoomingPage page
    // A double tap zooms: the rule that drops the second tap of a double tap leaves this page alone.
    readonly property bool takesDoubleTaps: true
    readonly property string bundle: "qrc:/qt/qml/Kelo/Tasks/images/PVPhotoBrowser.bundle/"

    x: page.frame.x
    y: page.frame.y
    width: page.frame.width
    height: page.frame.height
    clip: true

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    // The page's one tap reader: a tap on the photo goes to the photo (in image coordinates), any
    // other to the black behind it. Every handler under a finger sees its press, so a reader on
    // each would report every tap twice, and a double tap would zoom in and straight back out.
    TapHandler {
        onTapped: (eventPoint, button) => {
            const onImage = photoImage.mapFromItem(pageItem, eventPoint.position)
            if (photoImage.visible && photoImage.contains(onImage)) {
                const scale = pageItem.page.zoomScale > 0 ? pageItem.page.zoomScale : 1
                pageItem.page.photoImageView.touchesEnded(tapCount, Qt.point(onImage.x / scale, onImage.y / scale))
            } else {
                pageItem.page.tapView.touchesEnded(tapCount, eventPoint.position)
            }
        }
    }
    Flickable {
        id: zoomView
        objectName: "zoomView"
        anchors.fill: parent
        interactive: pageItem.page.scrollEnabled && (contentWidth > width || contentHeight > height)
        contentWidth: Math.max(width, pageItem.page.imageFrame.width)
        contentHeight: Math.max(height, pageItem.page.imageFrame.height)
        contentX: pageItem.page.contentOffset.x
        contentY: pageItem.page.contentOffset.y
        boundsBehavior: Flickable.StopAtBounds
        onMovementStarted: pageItem.page.willBeginDragging()
        onMovementEnded: {
            pageItem.page.setContentOffsetFromView(Qt.point(contentX, contentY))
            pageItem.page.didEndDragging()
        }
        Behavior on contentX { enabled: pageItem.page.zoomAnimated; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        Behavior on contentY { enabled: pageItem.page.zoomAnimated; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

        Item {
            id: photoImage
            objectName: "pageImage"
            x: pageItem.page.imageFrame.x
            y: pageItem.page.imageFrame.y
            width: pageItem.page.imageFrame.width
            height: pageItem.page.imageFrame.height
            visible: !pageItem.page.imageViewHidden && pageItem.page.imageSource !== ""
            readonly property real dpr: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
            readonly property real restScale: pageItem.page.restZoomScale
            readonly property bool zoomedIn: restScale > 0 && pageItem.page.zoomScale > restScale * 1.01
            Behavior on width { enabled: pageItem.page.zoomAnimated; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
            Behavior on height { enabled: pageItem.page.zoomAnimated; NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

            // At rest the provider scales the image once, off the render loop, to the pixels it
            // covers, so each frame draws it 1:1.
            Image {
                anchors.fill: parent
                source: pageItem.page.imageSource
                cache: false
                sourceSize: photoImage.restScale > 0
                            ? Qt.size(Math.ceil(pageItem.page.imageSize.width * photoImage.restScale * photoImage.dpr),
                                      Math.ceil(pageItem.page.imageSize.height * photoImage.restScale * photoImage.dpr))
                            : Qt.size(pageItem.page.imageSize.width, pageItem.page.imageSize.height)
                asynchronous: true
                smooth: true
            }
            // Zoomed in, the whole decoded image over it, once it is in (the rest-size one shows
            // meanwhile, so the photo never blinks).
            Image {
                anchors.fill: parent
                source: photoImage.zoomedIn ? pageItem.page.imageSource : ""
                visible: status === Image.Ready
                cache: false
                asynchronous: true
                smooth: true
            }
        }
    }
    PinchHandler {
        target: null
        property real startScale: 1
        onActiveChanged: {
            if (active) {
                startScale = pageItem.page.zoomScale
                pageItem.page.willBeginZooming()
            }
        }
        onActiveScaleChanged: if (active) pageItem.page.zoomAbout(startScale * activeScale, centroid.position)
    }
    ProgressRing {
        objectName: "loadingRing"
        visible: pageItem.page.ringVisible
        x: Math.floor((pageItem.width - width) / 2)
        y: Math.floor((pageItem.height - height) / 2)
        progress: pageItem.page.progress
    }
    Image {
        objectName: "failureImage"
        visible: pageItem.page.failureVisible
        source: pageItem.bundle + "ImageError.png"
        width: 60
        height: 60
        x: Math.floor((pageItem.width - width) / 2)
        y: Math.floor((pageItem.height - height) / 2)
    }
}
