import QtQuick
import QtQuick.Controls
import Kelo.Frame

// A row of a PagedListView with the list's one swipe action ("取消收藏", "删除任务"): swiped left it
// shows the action, titled by the paging; a tap on it hands the row's record to the screen
// (ListPaging.commitSwipeActionOn). The row's own look goes inside; the row takes the taps, since a
// tap handler inside it would keep the swipe from ever starting. A tap on an open row only shuts it;
// a tap on a shut row is `tapped`:
//   delegate: PagedSwipeRow {
//       id: swipeRow
//       required property var row
//       onTapped: controller.didSelectRowAtIndex(rowIndex)
//       JobNomalCell { row: swipeRow.row; rowIndex: swipeRow.rowIndex; ownTaps: false; held: swipeRow.pressed }
//   }
// Delegates are recycled, so a reused row comes back closed. Without a title the row does not swipe.
SwipeDelegate {
    id: swipeRow

    required property int rowIndex
    readonly property ListPaging paging: ListView.view ? ListView.view.paging : null
    readonly property string actionTitle: paging ? paging.swipeActionTitle : ""
    readonly property bool swipeOpen: swipe.position !== 0
    default property alias content: holder.data

    // The action belongs to the record the row showed as it was swiped open, and goes once per
    // opening: the action stays on screen while it slides shut, and the list may move under it
    // (a reply removes the row, the page comes again and this delegate shows another record).
    property var openedRecord
    property bool actionArmed: false
    // The press came on the open row: whatever it turns into, the row shuts once it ends, and no
    // tap of it opens the row. (The control's own click cannot be relied on for an open row: after
    // a swipe the press is cancelled at its release, and the swipe puts the row back open there.)
    property bool shutByPress: false

    signal tapped()

    objectName: "pagedSwipeRow"
    width: ListView.view ? ListView.view.width : 375
    height: holder.childrenRect.height
    // Each side by name: the style sets the vertical ones itself, which "padding" does not undo,
    // and the row's look would sit 8 points low, over the next row's top.
    leftPadding: 0
    rightPadding: 0
    topPadding: 0
    bottomPadding: 0
    topInset: 0
    bottomInset: 0
    hoverEnabled: false
    swipe.enabled: actionTitle !== ""

    function arm() {
        openedRecord = paging ? paging.recordAt(rowIndex) : undefined
        actionArmed = true
    }

    function commit() {
        if (!actionArmed)
            return
        actionArmed = false
        const record = openedRecord
        closeAtOnce()
        if (swipeRow.paging)
            swipeRow.paging.commitSwipeActionOn(record)
    }

    // Shut without sliding. A row given back to the pool or to another record must not keep an
    // action that a tap could still reach; and a row must not be sliding when the list pools it
    // (its action tapped, the reply removes it): the slide then never ends, the swipe stays
    // "complete" at rest, and the row's next press recurses in Qt until the stack overflows.
    function closeAtOnce() {
        actionArmed = false
        const slide = swipe.transition
        swipe.transition = null
        swipe.close()
        swipe.transition = slide
    }

    onPressed: shutByPress = swipeOpen
    onReleased: if (shutByPress) Qt.callLater(closeAtOnce)
    onCanceled: if (shutByPress) Qt.callLater(closeAtOnce)
    onClicked: if (!shutByPress) tapped()

    onSwipeOpenChanged: {
        if (swipeOpen)
            arm()
        else
            actionArmed = false
    }
    // Opened again before it had quite shut after a tap: the action is back.
    swipe.onOpened: if (!actionArmed) arm()
    ListView.onReused: closeAtOnce()
    ListView.onPooled: closeAtOnce()

    background: Rectangle {
        color: "#FFFFFF"
    }

    contentItem: Item {
        id: holder
        clip: false
    }

    // Qt makes this item on the first swipe with the row as its parent item only; owned by the row
    // it goes away with the row instead of staying behind.
    swipe.right: Rectangle {
        id: actionButton
        objectName: "swipeActionButton"
        width: Math.max(80, titleText.implicitWidth + 30)
        height: swipeRow.height
        anchors.right: parent.right
        color: SwipeDelegate.pressed ? "#D9322A" : "#FF3B30"

        SwipeDelegate.onClicked: swipeRow.commit()
        Component.onCompleted: ViewHelpers.setOwner(actionButton, swipeRow)

        Text {
            id: titleText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: swipeRow.actionTitle
            color: "#FFFFFF"
            font.pixelSize: 15
        }
    }
}
