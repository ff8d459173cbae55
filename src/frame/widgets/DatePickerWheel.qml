import QtQuick
import Kelo.Frame

// One wheel of the date picker: rows 35 high, the chosen row in the middle band and in the accent
// colour. Turning the wheel (or tapping a row) reports the row through `picked`.
ListView {
    id: wheel

    property var rows: []
    property int selectedRow: 0
    property int textAlignment: Text.AlignHCenter

    signal picked(int row)

    readonly property real rowHeight: 35

    model: rows
    clip: true
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: (height - rowHeight) / 2
    preferredHighlightEnd: (height + rowHeight) / 2
    highlightMoveDuration: 150
    currentIndex: selectedRow
    boundsBehavior: Flickable.StopAtBounds

    // Follows the state: rows can change count (days of a month) or be turned by clamping.
    onSelectedRowChanged: if (currentIndex !== selectedRow) currentIndex = selectedRow
    onCountChanged: if (currentIndex !== selectedRow) currentIndex = selectedRow
    onMovementEnded: if (currentIndex !== selectedRow) picked(currentIndex)

    delegate: Item {
        required property int index
        required property string modelData
        width: wheel.width
        height: wheel.rowHeight
        objectName: "row_" + modelData
        Text {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            horizontalAlignment: wheel.textAlignment
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: modelData
            color: index === wheel.selectedRow ? "#FE791E" : "black"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 13
        }
        TapHandler {
            onTapped: if (index !== wheel.selectedRow) wheel.picked(index)
        }
    }
}
