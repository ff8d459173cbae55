import QtQuick
import Kelo.Discovery

// The strip of job cards: white, one row of 100 x 120 cards 10 apart, scrolling sideways without
// an indicator. The host places it (x 0, y 30 in the details; y 0 on the employer page).
Rectangle {
    id: root

    property JobStrip strip

    objectName: "jobListScrollView"
    height: 120
    color: "#FFFFFF"

    ListView {
        id: list
        objectName: "jobListScrollViewList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.strip ? root.strip.cards : []
        delegate: JobListScrollViewCell {
            onClicked: root.strip.didSelectItemAtIndex(index)
        }
    }
}
