import QtQuick
import Kelo.Tasks

// The photo grid: 80-point tiles, three a row with four equal gaps, 100 points a row.
Item {
    id: gridView

    required property DoTaskUploadImagesModel model

    width: model.width
    height: model.height

    Rectangle {
        anchors.fill: parent
        color: "white"
    }
    Grid {
        x: gridView.model.itemSpacing
        y: 10
        columns: 3
        columnSpacing: gridView.model.itemSpacing
        rowSpacing: 20
        Repeater {
            model: gridView.model.tiles
            delegate: Item {
                id: tile
                required property var modelData
                required property int index
                width: 80
                height: 80
                UploadImagesNomalCell {
                    visible: tile.modelData.kind === "photo"
                    objectName: "uploadPhotoTile"
                    imageSource: tile.modelData.source || ""
                    tag: tile.modelData.tag
                    onTapped: gridView.model.tileTapped(tile.index)
                    onDeleteClicked: (tag) => gridView.model.deleteCellAction(tag)
                }
                UploadImagesAddCell {
                    visible: tile.modelData.kind !== "photo"
                    objectName: tile.modelData.kind === "add" ? "uploadAddTile" : "uploadShotTile"
                    remote: tile.modelData.kind === "shot"
                    imageSource: tile.modelData.kind === "add" ? "qrc:/qt/qml/Kelo/Tasks/images/zxrw_mjtp.svg"
                                                               : (tile.modelData.source || "")
                    onTapped: gridView.model.tileTapped(tile.index)
                }
            }
        }
    }
}
