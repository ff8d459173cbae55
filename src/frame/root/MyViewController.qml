import QtQuick
import Kelo.Frame

// The Mine tab: the profile header (170 high with a login record, 120 for a guest), then the menu
// in white 44-point rows under 10-point grey gaps; the favourites row shows its count in orange.
Item {
    id: screen

    required property MyController controller

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: screen.width

            Loader {
                width: parent.width
                height: screen.controller.header.loggedIn ? 170 : 120
                sourceComponent: screen.controller.header.loggedIn ? loggedInHeader : guestHeader
            }

            Repeater {
                model: screen.controller.sections
                delegate: Column {
                    id: sectionColumn
                    required property var modelData
                    required property int index
                    width: column.width

                    Rectangle {
                        width: parent.width
                        height: 10
                        color: Qt.rgba(240 / 255, 240 / 255, 240 / 255, 1)
                    }
                    Repeater {
                        model: sectionColumn.modelData
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            objectName: "mineRow_" + (sectionColumn.index + 1) + "_" + index
                            width: sectionColumn.width
                            height: 44
                            color: "white"

                            Image {
                                id: rowIcon
                                x: 15
                                anchors.verticalCenter: parent.verticalCenter
                                width: 22
                                height: 22
                                sourceSize: Qt.size(44, 44)
                                source: parent.modelData.image
                            }
                            Text {
                                anchors.left: rowIcon.right
                                anchors.leftMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                text: parent.modelData.name
                                font.pixelSize: 15
                                color: "#333333"
                            }
                            Text {
                                objectName: "detail"
                                anchors.right: chevron.left
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                text: parent.modelData.detail
                                font.pixelSize: 14
                                color: Qt.rgba(254 / 255, 121 / 255, 30 / 255, 1)
                            }
                            Text {
                                id: chevron
                                anchors.right: parent.right
                                anchors.rightMargin: 15
                                anchors.verticalCenter: parent.verticalCenter
                                text: "›"
                                font.pixelSize: 22
                                color: "#C7C7CC"
                            }
                            Rectangle {
                                visible: parent.index < sectionColumn.modelData.length - 1
                                x: 15
                                anchors.bottom: parent.bottom
                                width: parent.width - 15
                                height: 0.5
                                color: "#E5E5E5"
                            }
                            TapHandler {
                                onTapped: screen.controller.didSelectRowAtIndexPath(sectionColumn.index + 1, parent.index)
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: loggedInHeader
        MyTopLoginedCell {
            header: screen.controller.header
            balanceAmount: screen.controller.balanceAmountText
            onTapped: screen.controller.didSelectRowAtIndexPath(0, 0)
            onBalanceTapped: screen.controller.jumpToStuBalance()
            onWithdrawTapped: screen.controller.jumpToWithdraw()
        }
    }
    Component {
        id: guestHeader
        MyTopUnloginCell {
            onLoginTapped: screen.controller.jumpToLogin()
        }
    }
}
