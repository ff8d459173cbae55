import QtQuick
import Kelo.Frame

// The view of a ListPaging: its rows, the refresh header and load-more footer it attaches, and
// its one overlay. A screen gives the delegate and, if it has one, a header above the rows:
//   PagedListView { paging: controller.paging; delegate: JobNomalCell { ... } }
// Delegates are recycled (reuseItems), so a row must take everything it shows from its roles.
// A list whose paging has a swipe action wraps each row in a PagedSwipeRow.
Item {
    id: root

    required property ListPaging paging
    property alias list: listView
    property alias delegate: listView.delegate
    property alias header: listView.header
    property alias footer: listView.footer
    property alias cacheBuffer: listView.cacheBuffer
    readonly property bool scrollingToTop: toTop.running

    // Back to the very top in a short slide (the back-to-top button). The top is followed on the
    // way: a header or rows that come or change size while the list slides (a first page's
    // banners) move it, and the slide still ends there, not where the top was when it began.
    function scrollToTop() {
        toTop.to = listView.originY
        toTop.restart()
    }

    NumberAnimation {
        id: toTop
        target: listView
        property: "contentY"
        duration: 300
        easing.type: Easing.OutQuad
    }
    Connections {
        target: listView
        enabled: toTop.running
        function onOriginYChanged() {
            toTop.to = listView.originY
            toTop.restart() // from where the list stands now
        }
    }

    ListView {
        id: listView

        // What the rows reach through ListView.view (the swipe action of PagedSwipeRow).
        readonly property ListPaging paging: root.paging

        objectName: "pagedList"
        anchors.fill: parent
        clip: true
        reuseItems: true
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: root.paging.model

        MyRefreshHeader {
            list: listView
            refresh: root.paging.refreshHeader
        }
        MyRefreshFooter {
            list: listView
            refresh: root.paging.refreshFooter
        }
    }

    MyLoadingView {
        host: listView
        loading: root.paging.loadingView
    }
}
