import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The jobs tab: in the bar the side-menu buttons with the avatar and the city; under it the three
// filter buttons, the job list one point lower (the grey line between), the back-to-top button and
// the filter drop-down, which the buttons stay above.
Item {
    id: screen

    required property JobsController controller

    readonly property ListView list: tableView.list

    property Component navigationBarLeftItem: Component {
        Row {
            spacing: 8
            height: 30
            Item {
                objectName: "homeDianBtn"
                width: 10
                height: 30
                Image {
                    anchors.centerIn: parent
                    source: "../images/home_dian.svg"
                    sourceSize: Qt.size(2, 11)
                }
                TapArea { onTapped: screen.controller.extendKQSideMenu() }
            }
            Item {
                objectName: "faceBtn"
                width: 26
                height: 26
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    anchors.fill: parent
                    radius: 13
                    color: "#F0F0F0"
                }
                RemoteImage {
                    anchors.fill: parent
                    sourceSize: Qt.size(52, 52)
                    sources: screen.controller.faceSources
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    radius: 17
                    color: "transparent"
                    border.color: "#FFFFFF"
                    border.width: 4
                }
                TapArea { onTapped: screen.controller.extendKQSideMenu() }
            }
        }
    }
    property Component navigationBarRightItem: Component {
        Row {
            objectName: "chooseCityItem"
            spacing: 3
            height: 30
            Text {
                objectName: "chooseCityBtn"
                width: screen.controller.cityButtonWidth
                height: 30
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: screen.controller.cityName
                color: "#000000"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
                TapArea { onTapped: screen.controller.chooseCityBtnAction() }
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "../images/home_xsj.svg"
                sourceSize: Qt.size(10, 5)
                TapArea { onTapped: screen.controller.chooseCityBtnAction() }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#F0F0F0"
    }

    PagedListView {
        id: tableView
        objectName: "jobTableView"
        y: 41
        width: parent.width
        height: parent.height - 41
        paging: screen.controller.paging
        // Pointer handlers under an item that took the tap still see it: the rows would open a job
        // through the drop-down, so the list takes no input while the drop-down is shown.
        enabled: !screen.controller.selectedView.shown
        delegate: JobNomalCell {
            onClicked: screen.controller.didSelectRowAtIndex(rowIndex)
        }
    }

    JobSelectedView {
        panelState: screen.controller.selectedView
    }

    // The filter buttons, above the drop-down so that another kind can be picked while it is open.
    Row {
        objectName: "filterButtons"
        width: parent.width
        height: 40
        z: 200
        Repeater {
            model: screen.controller.filterButtons
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: "filterButton" + modelData.tag
                width: screen.width / 3
                height: 40
                color: "#FFFFFF"
                Row {
                    anchors.centerIn: parent
                    spacing: 5
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 15
                        height: 15
                        sourceSize: Qt.size(30, 30)
                        source: modelData.image
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: modelData.title
                        color: screen.controller.selectedView.shown && screen.controller.selectedView.tag === modelData.tag
                               ? "#FE791E" : "#000000"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 14
                    }
                }
                Rectangle {
                    visible: index < 2
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: "#F0F0F0"
                }
                TapArea { onTapped: screen.controller.topBtnAction(modelData.tag) }
            }
        }
    }

    Connections {
        target: tableView.list
        function onContentYChanged() {
            screen.controller.scrollViewDidScroll(tableView.list.contentY - tableView.list.originY)
        }
    }
    Connections {
        target: screen.controller
        function onScrollToTopRequested() { tableView.scrollToTop() }
    }

    ScrollTopButton {
        visible: screen.controller.scrollTopBtnShown
        enabled: !screen.controller.selectedView.shown // under the drop-down, as the list
        x: screen.width - 40 - 15
        y: screen.height - 41 - 15
        width: 40
        height: 41
        onClicked: screen.controller.scrollToTopBtnAction()
    }
}
