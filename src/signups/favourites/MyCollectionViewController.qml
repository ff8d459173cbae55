import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Discovery
import Kelo.Signups

// The favourites: one row per favourite, a swipe offers "取消收藏", a tap opens the job.
Item {
    id: screen

    required property MyCollectionController controller

    objectName: "collectionScreen"

    // Shows the swipe action of a row (the screenshot walk).
    function openSwipeAt(index) {
        const row = tableView.list.itemAtIndex(index)
        if (row)
            row.swipe.open(SwipeDelegate.Right)
    }

    PagedListView {
        id: tableView
        objectName: "collectionTableView"
        anchors.fill: parent
        paging: screen.controller.paging
        delegate: PagedSwipeRow {
            id: swipeRow
            required property var row
            onTapped: screen.controller.didSelectRowAtIndex(swipeRow.rowIndex)
            JobNomalCell {
                row: swipeRow.row
                rowIndex: swipeRow.rowIndex
                width: swipeRow.width
                ownTaps: false
                held: swipeRow.pressed
            }
        }
    }
}
