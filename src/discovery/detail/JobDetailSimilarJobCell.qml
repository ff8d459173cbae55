import QtQuick
import Kelo.Frame

// The similar-jobs row: a heading over the strip the host puts into it (its height set by the
// host, 150 in the details, the strip at y 30).
Rectangle {
    id: cell

    property string title: "相似职位"
    default property alias content: container.data

    objectName: "jobDetailSimilarJobCell"
    color: "#FFFFFF"

    Text {
        x: 10
        y: 6
        height: 20
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: cell.title
        color: "#333333"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 14
    }
    Item {
        id: container
        anchors.fill: parent
    }
}
