import QtQuick
import Kelo.Frame
import Kelo.Signups

// The express tab's banner grid: two rows of two rounded tiles on white, 10-point margins and a
// 5-point gap; a tile shows its banner or "baosong_fail".
Rectangle {
    id: grid

    required property BaoSongBannerState bannerView

    objectName: "baoSongBannerView"
    height: bannerView ? bannerView.viewHeight : 0
    color: "#FFFFFF"

    Repeater {
        model: grid.bannerView ? grid.bannerView.tiles : []
        delegate: Rectangle {
            required property var modelData
            objectName: "bannerTile" + modelData.tag
            x: modelData.x
            y: modelData.y
            width: grid.bannerView.bannerWidth
            height: grid.bannerView.bannerHeight
            radius: 5
            color: "#F0F0F0"
            clip: true
            RemoteImage {
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                sources: modelData.sources
            }
            // The rounded corners, painted in the grid's white over the picture.
            CornerMask {
                anchors.fill: parent
                radius: 5
                color: grid.color
            }
            TapArea { onTapped: grid.bannerView.btnAction(modelData.tag) }
        }
    }
}
