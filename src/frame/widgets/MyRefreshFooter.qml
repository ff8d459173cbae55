import QtQuick
import Kelo.Frame

// Load-more footer of a ListView or Flickable: 49 high below the last row (it owns the list's
// bottomMargin while attached). When it comes into view the state starts refreshing, once, and
// runs its action; in "no more data" it shows "vez已没有更多数据" between two line pieces instead.
//   MyRefreshFooter { list: jobList; refresh: controller.refreshFooter }
Item {
    id: footer

    property Flickable list
    property RefreshFooterState refresh: RefreshFooterState {}

    signal loadMoreRequested()

    // Top of the footer in the list's own coordinates: right under the content.
    readonly property real contentBottom: list ? list.originY + list.contentHeight - list.contentY : 0

    objectName: "refreshFooter"
    parent: list
    x: 0
    y: contentBottom
    z: 100
    width: list ? list.width : 0
    // Only the part inside the list is drawn, so nothing shows below it.
    height: list ? Math.max(0, Math.min(refresh.height, list.height - contentBottom)) : 0
    clip: true
    visible: refresh.attached && height > 0 && (list ? list.contentHeight > 0 : false)

    Binding {
        target: footer.list
        property: "bottomMargin"
        value: footer.refresh.attached ? footer.refresh.height : 0
        when: footer.list !== null
    }
    Connections {
        target: footer.refresh
        function onLoadMoreRequested() { footer.loadMoreRequested() }
    }
    Connections {
        target: footer.list
        function onContentYChanged() { footer.check() }
        function onDraggingChanged() { if (!footer.list.dragging) footer.check() }
    }

    // Starts loading when the footer shows in the list after a scroll; only from idle, so a page
    // loads once and "no more data" stops it. A list shorter than the view loads on a drag only.
    function check() {
        if (!list || !refresh.attached || refresh.state !== RefreshControlState.Idle || list.contentHeight <= 0)
            return
        const taller = list.contentHeight + list.topMargin > list.height
        if (contentBottom >= list.height)
            return
        if (!taller && !list.dragging && !list.moving)
            return
        refresh.beginRefreshing()
    }

    Item {
        id: body
        width: footer.width
        height: footer.refresh.height

        PulsingDotsIndicator {
            objectName: "loadMoreDots"
            anchors.centerIn: parent
            visible: footer.refresh.state === RefreshControlState.Refreshing
            count: 2
            dotRadius: 5
            dotSpacing: 5
            colors: ["#FA7800", "#66C567"]
            running: footer.refresh.animating
        }
        Rectangle {
            objectName: "noMoreDataLine"
            visible: footer.refresh.noMoreDataShown
            x: 15
            width: footer.width - 30
            height: 1
            anchors.verticalCenter: parent.verticalCenter
            color: "#C8C8C8"
        }
        Rectangle {
            visible: footer.refresh.noMoreDataShown
            anchors.horizontalCenter: parent.horizontalCenter
            width: stateLabel.implicitWidth + 20
            height: body.height
            color: "#F0F0F0"
            Text {
                id: stateLabel
                objectName: "stateLabel"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: footer.refresh.noMoreDataText
                color: "#858585"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 14
            }
        }
    }
}
