import QtQuick
import Kelo.Frame
import Kelo.Discovery

// A tag cloud of the search screen: the grey title, then the tags where SearchJobsState put them.
Rectangle {
    id: cloud

    required property SearchJobsState cloudState

    objectName: cloudState.viewType === 0 ? "recordView" : "hotSearchView"
    width: cloudState.width
    height: cloudState.height
    color: "#FFFFFF"

    Text {
        objectName: "cloudTitle"
        x: 10
        width: 120
        height: 30
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: cloud.cloudState.title
        color: "#858585"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 15
    }

    Item {
        objectName: "collectionView"
        x: 10
        y: 40
        width: cloud.cloudState.width - 20
        height: cloud.cloudState.collectionHeight
        Repeater {
            model: cloud.cloudState.tags
            delegate: JobTypeCell {
                required property var modelData
                required property int index
                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                color: modelData.background
                border.width: modelData.borderWidth
                border.color: modelData.borderColor
                titleLabel.text: modelData.name
                titleLabel.color: modelData.textColor
                onClicked: cloud.cloudState.didSelectItemAtIndex(index)
            }
        }
    }
}
