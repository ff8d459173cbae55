import QtQuick
import Kelo.Frame

// The first-run guide: the pages side by side in a horizontally paging view without bouncing.
// Only the last page answers a tap.
Item {
    id: screen

    required property GuideViewController controller
    Connections {
        target: screen.controller
        function onCurrentPageChanged() { pages.currentIndex = screen.controller.currentPage }
    }

    ListView {
        id: pages
        objectName: "guidePages"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: width
        highlightMoveDuration: 250
        boundsBehavior: Flickable.StopAtBounds
        interactive: true
        clip: true
        model: screen.controller.pageCount
        currentIndex: screen.controller.currentPage
        onCurrentIndexChanged: screen.controller.currentPage = currentIndex

        delegate: Item {
            id: page
            required property int index
            width: pages.width
            height: pages.height

            Image {
                anchors.fill: parent
                // Only once the page has its size: an image asked for before that would be decoded
                // whole (four times the pixels) and then again at the size shown.
                source: page.width > 0 && page.height > 0 ? screen.controller.pageImages[page.index] || "" : ""
                fillMode: Image.PreserveAspectCrop
                // Decoded at the size shown; the first page at once, so the guide's first frame
                // already has it, the others while the student looks at the first.
                sourceSize: Qt.size(page.width * Screen.devicePixelRatio, page.height * Screen.devicePixelRatio)
                asynchronous: page.index > 0
            }
            TapHandler {
                enabled: page.index === screen.controller.pageCount - 1
                onTapped: screen.controller.enterAppAction()
            }
        }
    }
}
