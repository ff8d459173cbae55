import QtQuick
import Kelo.Frame

// One row of the filter panel (40 high): the entry's name on the left and its tick on the right
// ("wdsc_dx" ticked, "wdsc_dxk" not), with a full-width rgb(240,240,240) separator.
Item {
    id: cell

    property alias titleLabel: title
    property bool selected: false

    signal clicked()

    objectName: "jobSelectCell"
    height: 40

    Rectangle {
        anchors.fill: parent
        color: tap.pressed ? "#F7F7F7" : "#FFFFFF"
    }
    Text {
        id: title
        objectName: "titleLabel"
        x: 15
        width: parent.width - 60
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: "#000000"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 14
    }
    Image {
        objectName: "selectedBtn"
        anchors.right: parent.right
        anchors.rightMargin: 15
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        sourceSize: Qt.size(36, 36)
        source: cell.selected ? "../images/wdsc_dx.svg" : "../images/wdsc_dxk.svg"
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: ViewHelpers.hairline
        color: "#F0F0F0"
    }
    TapArea {
        id: tap
        onTapped: cell.clicked()
    }
}
