import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Tasks

// The photo browser: the paged photos on black under the frame's translucent black bar (title,
// "完成", the action button when it sits there), the toolbar (grid, arrows, action) and the grid
// sliding over everything when shown. The controls fade out together when hidden. A vertical drag
// (when the browser allows it) carries the photos away and fades them to the screen below.
Item {
    id: screen

    required property PVPhotoBrowserController controller
    readonly property string bundle: "qrc:/qt/qml/Kelo/Tasks/images/PVPhotoBrowser.bundle/"
    readonly property real controlsOpacity: controller.controlsHidden ? 0 : 1

    // The bar's right item: "完成" as the first screen of its stack, else the action button.
    property Component navigationBarRightItem: Component {
        Item {
            width: done.visible ? done.implicitWidth + 8 : 44
            height: 44
            enabled: screen.controller.navigationBarInteractive
            Text {
                id: done
                objectName: "browserDone"
                visible: screen.controller.hasDoneButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: screen.controller.doneTitle
                color: "white"
                font.pixelSize: 16
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -8
                    onClicked: screen.controller.doneButtonPressed()
                }
            }
            Item {
                visible: !screen.controller.hasDoneButton && screen.controller.actionButtonInNavigationBar
                anchors.fill: parent
                ShareGlyph { anchors.centerIn: parent; opacity: screen.controller.actionButtonEnabled ? 1 : 0 }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (screen.controller.actionButtonEnabled) screen.controller.actionButtonPressed()
                }
            }
        }
    }

    onControllerChanged: if (controller) controller.setViewSize(width, height)
    onWidthChanged: if (controller) controller.setViewSize(width, height)
    onHeightChanged: if (controller) controller.setViewSize(width, height)
    Component.onCompleted: {
        controller.setViewSize(width, height)
        paging.contentX = controller.pagingOffsetX
    }

    Rectangle {
        objectName: "browserBackground"
        anchors.fill: parent
        color: "black"
        opacity: screen.controller.dismissFade
    }

    Flickable {
        id: paging
        objectName: "pagingScrollView"
        x: -10
        // Follows the swipe-to-dismiss drag; moves a screen's height away while the grid shows.
        y: (screen.controller.gridShownOrShowing ? (screen.controller.startOnGrid ? screen.height : -screen.height) : 0)
           + screen.controller.dismissDragOffset
        opacity: screen.controller.dismissFade
        Behavior on y {
            enabled: !dismissDrag.active && (screen.controller.gridAnimated || screen.controller.dismissDragOffset === 0)
            NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
        }
        width: screen.width + 20
        height: screen.height
        contentWidth: screen.controller.pagingContentWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: false
        maximumFlickVelocity: 4000
        property bool settling: false
        // The page the drag set out from. The current index already moves at half a page, so a
        // drag is measured against this, not against it.
        property int dragStartIndex: 0

        // Where a let-go drag comes to rest: a flick (`velocity` in points a second, positive
        // towards later pages) goes on to the next page edge in its own direction, past the one
        // it may still sit on (a short flick barely moves the photos before it is let go);
        // otherwise a drag past a quarter of a page lands on the neighbour it heads for, a
        // shorter one goes back. Never further than one page from where it started.
        function pageTarget(velocity) {
            const w = width
            if (w <= 0)
                return 0
            const dragged = contentX - dragStartIndex * w
            const page = contentX / w
            let index = dragStartIndex
            if (Math.abs(velocity) > 300)
                index = velocity > 0 ? Math.floor(page + 0.01) + 1 : Math.ceil(page - 0.01) - 1
            else if (Math.abs(dragged) > w * 0.25)
                index = dragged > 0 ? dragStartIndex + 1 : dragStartIndex - 1
            index = Math.max(dragStartIndex - 1, Math.min(dragStartIndex + 1, index))
            index = Math.max(0, Math.min(screen.controller.photoCount - 1, index))
            return index * w
        }
        function settle(velocity) {
            if (settling)
                return
            settling = true
            snap.to = pageTarget(velocity)
            snap.restart()
        }

        onContentXChanged: screen.controller.pagingScrollViewDidScroll(contentX)

        // Swipe-to-dismiss: a vertical drag anywhere on the photos (the paging takes sideways ones).
        DragHandler {
            id: dismissDrag
            enabled: screen.controller.swipeToDismissEnabled && !screen.controller.gridShownOrShowing
            target: null
            xAxis.enabled: false
            property real lastY: 0
            onTranslationChanged: if (active) { lastY = translation.y; screen.controller.dismissDragMoved(translation.y) }
            onActiveChanged: if (!active) screen.controller.dismissDragEnded(lastY, centroid.velocity.y)
        }
        onMovementStarted: {
            // Caught while settling, the drag sets out from the page it was settling on.
            if (width > 0)
                dragStartIndex = Math.round((snap.running ? snap.to : contentX) / width)
            snap.stop()
            settling = false
            screen.controller.pagingScrollViewWillBeginDragging()
        }
        // The page is chosen once the let-go is known, after dragging has turned off: at the flick
        // (its speed read before cancelFlick(), which ends the movement and clears the speed) or,
        // let go too slowly for one, at the movement's end.
        onDraggingChanged: if (!dragging) screen.controller.pagingScrollViewDidEndDragging()
        onFlickStarted: { settle(horizontalVelocity); cancelFlick() }
        onMovementEnded: settle(0)

        Connections {
            target: screen.controller
            function onPagingOffsetChanged() {
                if (paging.dragging || snap.running)
                    return
                if (screen.controller.pagingAnimated) {
                    snap.to = screen.controller.pagingOffsetX
                    snap.restart()
                } else if (Math.abs(paging.contentX - screen.controller.pagingOffsetX) > 0.5) {
                    paging.contentX = screen.controller.pagingOffsetX
                }
            }
        }
        NumberAnimation {
            id: snap
            target: paging
            property: "contentX"
            duration: 250
            easing.type: Easing.OutCubic
            onFinished: {
                paging.settling = false
                screen.controller.pagingScrollViewDidEndDecelerating()
            }
        }

        BusyIndicator {
            // The video spinner, centred on the page whose video is on its way.
            objectName: "videoSpinner"
            readonly property int pageIndex: screen.controller.videoSpinnerIndex
            visible: pageIndex >= 0
            running: visible
            width: 37
            height: 37
            x: Math.round(pageIndex * paging.width + paging.width / 2 - width / 2)
            y: Math.round((paging.height - height) / 2)
            z: 2
        }

        Repeater {
            model: screen.controller.pagePool
            delegate: Item {
                id: slot
                required property var modelData
                x: 0
                y: 0
                // A page waiting for reuse has no index and is not drawn.
                visible: slot.modelData.index >= 0
                PVZoomingScrollView { page: slot.modelData }
                Rectangle {
                    // The caption bar of the page.
                    readonly property var caption: slot.modelData.captionView
                    visible: caption !== null && caption !== undefined
                    x: caption ? caption.frame.x : 0
                    y: caption ? caption.frame.y : 0
                    width: caption ? caption.frame.width : 0
                    height: caption ? caption.frame.height : 0
                    color: Qt.rgba(0, 0, 0, 0.6)
                    opacity: screen.controlsOpacity
                    Behavior on opacity { NumberAnimation { duration: screen.controller.controlsAnimated ? 350 : 0 } }
                    Text {
                        x: 10
                        width: parent.width - 20
                        height: parent.height
                        textFormat: Text.PlainText
                        text: parent.caption ? parent.caption.text : ""
                        color: "white"
                        font.pixelSize: 17
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
                Image {
                    objectName: "playButton"
                    visible: slot.modelData.hasPlayButton
                    source: screen.bundle + (playArea.pressed ? "PlayButtonOverlayLargeTap.png" : "PlayButtonOverlayLarge.png")
                    width: 64
                    height: 64
                    x: Math.floor(slot.modelData.frame.x + (slot.modelData.frame.width - width) / 2)
                    y: Math.floor((slot.modelData.frame.height - height) / 2)
                    MouseArea {
                        id: playArea
                        anchors.fill: parent
                        onClicked: screen.controller.playVideoAtIndex(slot.modelData.index)
                    }
                }
                Image {
                    objectName: "pageSelectButton"
                    visible: slot.modelData.hasSelectedButton
                    width: 44
                    height: 44
                    fillMode: Image.Pad
                    sourceSize: Qt.size(30, 30)
                    source: slot.modelData.selectedButtonSelected
                            ? (screen.controller.selectedIconSource !== "" ? screen.controller.selectedIconSource : screen.bundle + "ImageSelectedOn.png")
                            : screen.bundle + "ImageSelectedOff.png"
                    x: slot.modelData.frame.x + slot.modelData.frame.width - 20 - width
                    y: screen.controller.controlsHidden ? 20 : screen.controller.navigationBarBottom + 20
                    Behavior on y { NumberAnimation { duration: screen.controller.controlsAnimated ? 350 : 0 } }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: screen.controller.selectedButtonTapped(slot.modelData.index)
                    }
                }
            }
        }
    }

    // The toolbar.
    Rectangle {
        id: toolbar
        objectName: "toolbar"
        visible: screen.controller.toolbarInView && screen.controller.grid === null
        x: 0
        y: screen.controller.toolbarFrame.y + (screen.controller.controlsHidden ? 20 : 0)
        width: screen.width
        height: screen.controller.toolbarFrame.height
        color: Qt.rgba(0, 0, 0, 0.55)
        opacity: screen.controlsOpacity
        Behavior on opacity { NumberAnimation { duration: screen.controller.controlsAnimated ? 350 : 0 } }
        Behavior on y { NumberAnimation { duration: screen.controller.controlsAnimated ? 350 : 0 } }
        Row {
            anchors.fill: parent
            Repeater {
                model: screen.controller.toolbarItems
                delegate: Item {
                    required property string modelData
                    readonly property int flexCount: screen.controller.toolbarItems.filter(i => i === "flex").length
                    readonly property real fixedWidth: screen.controller.toolbarItems.filter(i => i !== "flex").length * 44
                    width: modelData === "flex" ? Math.max(0, (toolbar.width - fixedWidth) / Math.max(1, flexCount)) : 44
                    height: toolbar.height
                    Image {
                        anchors.centerIn: parent
                        visible: parent.modelData === "grid" || parent.modelData === "previous" || parent.modelData === "next"
                        width: parent.modelData === "grid" ? 20 : 11
                        height: 20
                        opacity: (parent.modelData === "previous" && !screen.controller.previousEnabled)
                                 || (parent.modelData === "next" && !screen.controller.nextEnabled) ? 0.3 : 1
                        source: parent.modelData === "grid" ? screen.bundle + "UIBarButtonItemGrid.png"
                              : parent.modelData === "previous" ? screen.bundle + "UIBarButtonItemArrowLeft.png"
                              : parent.modelData === "next" ? screen.bundle + "UIBarButtonItemArrowRight.png" : ""
                    }
                    ShareGlyph {
                        anchors.centerIn: parent
                        visible: parent.modelData === "action"
                        opacity: screen.controller.actionButtonEnabled ? 1 : 0
                    }
                    MouseArea {
                        objectName: "toolbar_" + parent.modelData
                        anchors.fill: parent
                        enabled: parent.modelData !== "flex" && parent.modelData !== "fixed"
                        onClicked: {
                            if (parent.modelData === "grid") screen.controller.showGrid(true)
                            else if (parent.modelData === "previous" && screen.controller.previousEnabled) screen.controller.showPreviousPhotoAnimated(false)
                            else if (parent.modelData === "next" && screen.controller.nextEnabled) screen.controller.showNextPhotoAnimated(false)
                            else if (parent.modelData === "action" && screen.controller.actionButtonEnabled) screen.controller.actionButtonPressed()
                        }
                    }
                }
            }
        }
    }

    // The grid slides in from below (from above when the browser starts on it) and out the same
    // way; the leaving grid is kept by the browser until its slide has ended.
    Item {
        id: gridHolder
        readonly property var shownGrid: screen.controller.grid !== null ? screen.controller.grid : screen.controller.leavingGrid
        width: screen.width
        height: screen.height
        y: screen.controller.gridShownOrShowing ? 0 : (screen.controller.startOnGrid ? -screen.height : screen.height)
        Behavior on y {
            enabled: screen.controller.gridAnimated
            NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
        }
        Loader {
            id: gridLoader
            anchors.fill: parent
            active: gridHolder.shownGrid !== null && gridHolder.shownGrid !== undefined
            sourceComponent: PVGridViewController {
                grid: gridHolder.shownGrid
                browser: screen.controller
            }
        }
    }
}
