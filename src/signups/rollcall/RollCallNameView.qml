import QtQuick
import Kelo.Frame
import Kelo.Discovery
import Kelo.Signups

// The roll call's name grid: chips of 60 x 30 with 10-point gaps and 15 between lines, the called
// members white on blue, the others black on white; scrolls inside its height.
Rectangle {
    id: grid

    required property RollCallNameState nameView

    // Lines of chips start at 10 and come every 45 points. The scrolling part ends in the gap after
    // a whole line, so the next line never shows as a cut strip along the bottom edge.
    function wholeLinesHeight(space) {
        const rest = (space - 40) % 45
        return space < 40 || rest <= 15 ? space : space - rest + 15
    }

    objectName: "rollCallNameView"
    color: "#FFFFFF"

    Flickable {
        width: parent.width
        height: grid.wholeLinesHeight(parent.height)
        contentHeight: flow.height + 10
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Flow {
            id: flow
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 10
            Repeater {
                model: grid.nameView ? grid.nameView.chips : []
                delegate: Item {
                    required property var modelData
                    required property int index
                    width: 60
                    height: 30 + 5 // line spacing 15 = the row's 10 plus 5
                    JobTypeCell {
                        objectName: "rollCallChip" + index
                        width: 60
                        height: 30
                        color: modelData.isRoll ? "#00BAFF" : "#FFFFFF"
                        border.width: ViewHelpers.hairline
                        border.color: "#C8C8C8"
                        titleLabel.text: modelData.name
                        titleLabel.color: modelData.isRoll ? "#FFFFFF" : "#000000"
                        onClicked: grid.nameView.didSelectItemAtIndex(index)
                    }
                }
            }
        }
    }
}
