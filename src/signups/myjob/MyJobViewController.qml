import QtQuick
import Kelo.Frame
import Kelo.Signups

// "我的兼职": the heading "已报名的兼职" over a line, and the sign-up cards 10 in from both sides
// on the page grey.
Item {
    id: screen

    required property MyJobController controller

    readonly property ListView list: tableView.list

    Rectangle {
        anchors.fill: parent
        color: "#F0F0F0"
    }

    PagedListView {
        id: tableView
        objectName: "myJobTableView"
        x: 10
        width: parent.width - 20
        height: parent.height
        paging: screen.controller.paging
        header: Item {
            objectName: "myJobHeader"
            width: tableView.width
            height: 40
            Rectangle {
                x: 30
                y: 20
                width: screen.width - 80
                height: 1
                color: "#858585"
            }
            Rectangle {
                x: (screen.width - 100) / 2 - 10
                y: 10
                width: 100
                height: 20
                color: "#F0F0F0"
                Text {
                    anchors.centerIn: parent
                    text: "已报名的兼职"
                    color: "#858585"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 15
                }
            }
        }
        delegate: MyJobCell {
            onClicked: screen.controller.didSelectRowAtIndex(rowIndex)
        }
    }
}
