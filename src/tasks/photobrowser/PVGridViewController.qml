import QtQuick
import Kelo.Tasks

// The thumbnail grid over the whole browser: square cells under the bar, recycled as they scroll.
Rectangle {
    id: gridView

    required property PVGridController grid
    required property PVPhotoBrowserController browser
    readonly property real cellSide: grid.itemSize(width, height)
    readonly property real gap: grid.gutter(width, height)
    readonly property real edge: grid.margin(width, height)

    color: "black"

    GridView {
        id: collection
        objectName: "photoGrid"
        anchors.fill: parent
        anchors.leftMargin: gridView.edge
        anchors.rightMargin: gridView.edge
        topMargin: gridView.grid.contentInsetTop + gridView.edge
        bottomMargin: gridView.edge
        cellWidth: gridView.cellSide + gridView.gap
        cellHeight: gridView.cellSide + gridView.gap
        model: gridView.grid.count
        reuseItems: true
        cacheBuffer: 260
        boundsBehavior: Flickable.DragAndOvershootBounds
        Component.onCompleted: contentY = gridView.grid.contentOffsetY
        Connections {
            target: gridView.grid
            function onContentOffsetChanged() { collection.contentY = gridView.grid.contentOffsetY }
        }
        onContentYChanged: gridView.grid.setContentOffsetFromView(contentY)
        delegate: PVGridCell {
            grid: gridView.grid
            side: gridView.cellSide
        }
    }
}
