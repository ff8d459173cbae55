import QtQuick
import Kelo.Frame

// One page of the home carousel: the banner's picture filling the page, "banner_bg" when the
// picture cannot be loaded.
Item {
    id: cell

    required property int index
    required property string modelData   // the banner's whole image address
    signal clicked(int index)

    objectName: "homeBannerCell"

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }
    RemoteImage {
        id: bannerImageView
        objectName: "bannerImageView"
        anchors.fill: parent
        sourceSize.width: 750
        sources: [cell.modelData, Qt.resolvedUrl("images/banner_bg.svg")]
    }
    TapHandler {
        onTapped: cell.clicked(cell.index)
    }
}
