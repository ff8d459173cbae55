import QtQuick
import Kelo.Frame
import Kelo.Tasks

// My tasks: the strip of three tabs (40 high) with the moving underline over the paged rows.
Item {
    id: screen

    required property MyTaskController controller

    readonly property ListView list: tableView.list

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    Rectangle {
        id: tabStrip
        objectName: "myTaskTabs"
        width: screen.width
        height: 40
        color: "#FFFFFF"
        Row {
            anchors.fill: parent
            Repeater {
                model: screen.controller.tabTitles
                delegate: Item {
                    required property string modelData
                    required property int index
                    readonly property int tag: 100 + index
                    objectName: "topBtn" + tag
                    width: tabStrip.width / 3
                    height: 40
                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: parent.modelData
                        color: screen.controller.taskType === parent.tag ? "#FE791E" : "#333333"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 15
                    }
                    TapArea { onTapped: screen.controller.topBtnAction(parent.tag) }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: ViewHelpers.hairline
            color: "#E0E0E0"
        }
        // Over the strip's bottom line, so both of its points show.
        Rectangle {
            objectName: "lineView"
            x: screen.controller.lineX
            y: 38
            width: screen.controller.lineWidth
            height: 2
            color: "#FE791E"
            Behavior on x { NumberAnimation { duration: 200 } }
        }
    }

    PagedListView {
        id: tableView
        objectName: "myTaskTableView"
        y: 40
        width: screen.width
        height: screen.height - 40
        paging: screen.controller.paging
        delegate: PagedSwipeRow {
            id: swipeRow
            required property var row
            onTapped: screen.controller.didSelectRowAtIndex(swipeRow.rowIndex)
            MyTaskCell {
                row: swipeRow.row
                rowIndex: swipeRow.rowIndex
                ownTaps: false
                held: swipeRow.pressed
            }
        }
    }
}
