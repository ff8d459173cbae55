import QtQuick
import Kelo.Frame

// Pull-to-refresh header of a ListView or Flickable. It puts itself on the list (above the content,
// out of sight at rest) and owns the list's topMargin while refreshing. Pulling past the threshold
// turns it to "pulling"; letting go there starts refreshing, which runs the state's action once.
//   MyRefreshHeader { list: jobList; refresh: controller.refreshHeader }
Item {
    id: header

    property Flickable list
    property RefreshHeaderState refresh: RefreshHeaderState {}
    property real threshold: refresh.height

    signal refreshRequested()

    // How far the content's top is pulled below the list's top.
    readonly property real pulled: list ? list.originY - list.contentY : 0
    readonly property bool refreshing: refresh.state === RefreshControlState.Refreshing

    objectName: "refreshHeader"
    parent: list
    x: 0
    y: 0
    z: 100
    width: list ? list.width : 0
    // Only the part pulled into view is drawn, so nothing shows above the list.
    height: Math.max(0, pulled)
    clip: true
    visible: refresh.attached && height > 0

    Connections {
        target: header.refresh
        function onRefreshRequested() { header.refreshRequested() }
        function onStateChanged() { header.applyState() }
        function onAttachedChanged() { header.applyState() }
    }
    Connections {
        target: header.list
        function onContentYChanged() { header.track() }
        function onDraggingChanged() {
            if (header.list.dragging || !header.refresh.attached)
                return
            if (header.refresh.state === RefreshControlState.Pulling)
                header.refresh.state = RefreshControlState.Refreshing
            else if (header.refresh.state === RefreshControlState.WillRefresh)
                header.refresh.state = RefreshControlState.Idle
        }
    }

    // While the finger is down: past the threshold is "pulling" (let go to refresh), short of it idle.
    function track() {
        if (!list || !list.dragging || !refresh.attached || refresh.refreshing)
            return
        refresh.state = pulled >= threshold ? RefreshControlState.Pulling : RefreshControlState.Idle
    }

    // Keeps the header in view while refreshing; when refreshing ends the content slides back up.
    function applyState() {
        if (!list)
            return
        if (refresh.attached && refreshing) {
            list.topMargin = refresh.height
            if (!list.dragging && pulled < refresh.height && list.contentY <= list.originY) {
                revealAnimation.to = list.originY - refresh.height
                revealAnimation.restart()
            }
        } else if (list.topMargin !== 0) {
            if (!list.dragging && pulled > 0) {
                hideAnimation.to = list.originY
                hideAnimation.restart()
            } else {
                list.topMargin = 0
            }
        }
    }

    // The slides aim at the content's top as it is when they end: a header above the rows that
    // comes or changes size on the way (a reply's banners) moves that top, and the slide follows
    // it from where the list stands.
    Connections {
        target: header.list
        enabled: revealAnimation.running || hideAnimation.running
        function onOriginYChanged() {
            if (revealAnimation.running) {
                revealAnimation.to = header.list.originY - header.refresh.height
                revealAnimation.restart()
            } else if (hideAnimation.running) {
                hideAnimation.stop()
                hideAnimation.to = header.list.originY
                hideAnimation.start()
            }
        }
    }

    NumberAnimation { id: revealAnimation; target: header.list; property: "contentY"; duration: 200; easing.type: Easing.OutQuad }
    SequentialAnimation {
        id: hideAnimation
        property alias to: slideUp.to
        NumberAnimation { id: slideUp; target: header.list; property: "contentY"; duration: 250; easing.type: Easing.OutQuad }
        ScriptAction { script: if (!header.refreshing) header.list.topMargin = 0 }
    }

    PulsingDotsIndicator {
        objectName: "refreshDots"
        x: (header.width - width) / 2
        // At rest in the 44-high header, 17 from its top; the header's top is above the list's.
        y: header.height - header.refresh.height + 17
        width: 20
        height: 10
        count: 2
        dotRadius: 5
        dotSpacing: 5
        colors: ["#FA7800", "#66C567"]
        running: header.refresh.animating
    }
}
