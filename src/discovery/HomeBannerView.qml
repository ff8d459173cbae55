import QtQuick
import Kelo.Discovery

// The banner carousel: a horizontally paged strip (one banner per page) with the page dots across
// its bottom 30 points. The strip's offset goes back to the HomeBannerView, which decides the
// automatic steps and the dots; its scroll requests are played here.
Rectangle {
    id: root

    required property HomeBannerState bannerView

    objectName: "homeBannerView"
    color: "#F0F0F0"
    clip: true
    onWidthChanged: if (width > 0) bannerView.width = width

    ListView {
        id: collectionView
        objectName: "bannerStrip"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.StopAtBounds
        highlightRangeMode: ListView.NoHighlightRange
        cacheBuffer: root.width * 2
        model: root.bannerView.imageUrls
        delegate: HomeBannerCell {
            width: collectionView.width
            height: collectionView.height
            onClicked: (index) => root.bannerView.didSelectItemAtIndex(index)
        }
        onContentXChanged: root.bannerView.scrollViewDidScroll(contentX - originX)
        onDraggingChanged: {
            if (dragging)
                root.bannerView.scrollViewWillBeginDragging()
            else
                root.bannerView.scrollViewDidEndDragging()
        }

        NumberAnimation {
            id: stepAnimation
            target: collectionView
            property: "contentX"
            duration: 300
            easing.type: Easing.InOutQuad
        }
        Connections {
            target: root.bannerView
            function onScrollRequested(offset, animated) {
                stepAnimation.stop()
                const to = collectionView.originX + offset
                if (animated && root.visible) {
                    stepAnimation.to = to
                    stepAnimation.start()
                } else {
                    collectionView.contentX = to
                }
            }
        }
    }

    // The dots take no touches.
    Row {
        objectName: "pageControl"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        height: 30
        spacing: 8
        Repeater {
            model: root.bannerView.count
            delegate: Rectangle {
                required property int index
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: index === root.bannerView.currentPage ? "#00BAFF" : "#D8D8D8"
            }
        }
    }
}
