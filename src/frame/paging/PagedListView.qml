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
