import QtQuick
import QtQuick.Window
import Kelo.Platform
import Kelo.Tasks

// One thumbnail: the image (aspect fill), the video mark, the ring while it loads, the failure
// image, and in selection mode the small selection button, which acts on touch-down.
Item {
    id: cellItem

    required property int index
    required property PVGridController grid
    property real side: 124
    readonly property string bundle: "qrc:/qt/qml/Kelo/Tasks/images/PVPhotoBrowser.bundle/"
    property PVGridCellModel cell: grid.dequeueReusableCell()

    width: side
    height: side

    Component.onCompleted: grid.configureCell(cell, index)
    Component.onDestruction: {
        grid.didEndDisplayingCell(cell)
        grid.releaseCell(cell)
    }
    GridView.onPooled: grid.didEndDisplayingCell(cell)
    GridView.onReused: grid.configureCell(cell, index)

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0.12, 0.12, 0.12, 1)
    }
    Image {
        objectName: "gridImage"
        anchors.fill: parent
        cache: false
        // The provider crops and scales the decoded thumbnail to the cell's pixels off the render
        // loop ("fill"), so each frame draws it 1:1 without clipping.
        asynchronous: true
        readonly property real dpr: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
        sourceSize: Qt.size(Math.ceil(cellItem.side * dpr), Math.ceil(cellItem.side * dpr))
        source: cellItem.cell && cellItem.cell.imageSource !== "" ? cellItem.cell.imageSource + "?fill" : ""
        opacity: cellItem.cell ? cellItem.cell.imageAlpha : 1
    }
    MouseArea {
        anchors.fill: parent
        onPressed: cellItem.cell.setPressed(true)
        onReleased: cellItem.cell.setPressed(false)
        onCanceled: cellItem.cell.setPressed(false)
        onClicked: cellItem.grid.didSelectItem(cellItem.index)
    }
    Image {
        visible: cellItem.cell && cellItem.cell.videoMarkVisible
        source: cellItem.bundle + "VideoOverlay.png"
        width: 16
        height: 10
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
    }
    ProgressRing {
        visible: cellItem.cell && cellItem.cell.ringVisible
        x: Math.floor((cellItem.width - width) / 2)
        y: Math.floor((cellItem.height - height) / 2)
        progress: cellItem.cell ? cellItem.cell.progress : 0
    }
    Image {
        visible: cellItem.cell && cellItem.cell.failureVisible
        source: cellItem.bundle + "ImageError.png"
        width: 60
        height: 60
        x: Math.floor((cellItem.width - width) / 2)
        y: Math.floor((cellItem.height - height) / 2)
    }
    Item {
        objectName: "gridSelectButton"
        visible: cellItem.cell && cellItem.cell.selectionButtonVisible
        width: 44
        height: 44
        anchors.top: parent.top
        anchors.right: parent.right
        Image {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 2
            width: 23
            height: 23
            source: !cellItem.cell || !cellItem.cell.isSelected ? cellItem.bundle + "ImageSelectedSmallOff.png"
                    : cellItem.cell.selectedIconSource !== "" ? cellItem.cell.selectedIconSource
                    : cellItem.bundle + "ImageSelectedSmallOn.png"
        }
        MouseArea {
            anchors.fill: parent
            // On touch-down, as the button does.
            onPressed: cellItem.cell.selectionButtonPressed()
        }
    }
}
