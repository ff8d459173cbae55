import QtQuick
import Kelo.Frame

// A grid row of the city picker: three white buttons a row, 40 high, 20 apart, rows 10 apart
// (5 for a single city), on rgb(236,236,240).
Rectangle {
    id: cell

    property var cities: []
    readonly property real gap: cities.length > 1 ? 10 : 5
    readonly property real buttonWidth: (width - 80) / 3

    signal selected(int index)

    objectName: "cityListCell"
    color: "#ECECF0"

    Repeater {
        model: cell.cities
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "cityButton_" + modelData
            x: 20 + (cell.buttonWidth + 20) * (index % 3)
            y: cell.gap + (cell.gap + 40) * Math.floor(index / 3)
            width: cell.buttonWidth
            height: 40
            radius: 5
            color: tap.pressed ? "#F5F5F5" : "#FFFFFF"
            Text {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: modelData
                color: "#858585"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
            }
            TapArea {
                id: tap
                onTapped: cell.selected(index)
            }
        }
    }
}
