import QtQuick
import Kelo.Frame

// The side bar over its background picture: 50 points of room, the profile header (100 high),
// then the menu sections, each under a faint line, with 44-point rows of icon, name and suffix.
Item {
    id: screen

    required property SideBarController controller
    // The part of the screen the menu shows in beside the moved content.
    readonly property real menuWidth: Math.round(width * 0.7)

    Image {
        anchors.fill: parent
        anchors.margins: -1
        source: screen.controller.backgroundImage
        fillMode: Image.PreserveAspectCrop
        sourceSize: Qt.size(750, 1334)
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: screen.menuWidth

            Item { width: 1; height: 50 }

            Loader {
                width: parent.width
                height: 100
                sourceComponent: screen.controller.header.loggedIn ? loggedInHeader : guestHeader
            }

            Repeater {
                model: screen.controller.sections
                delegate: Column {
                    id: sectionColumn
                    required property var modelData
                    required property int index
                    width: column.width

                    Item {
                        width: parent.width
                        height: 10
                        Rectangle {
                            x: 15
                            y: 9
                            width: parent.width - 30
                            height: ViewHelpers.hairline
                            color: Qt.rgba(243 / 255, 243 / 255, 243 / 255, 0.2)
                        }
                    }
                    Repeater {
                        model: sectionColumn.modelData
                        delegate: Item {
                            required property var modelData
                            required property int index
                            objectName: "sideBarRow_" + (sectionColumn.index + 1) + "_" + index
                            width: sectionColumn.width
                            height: 44

                            Image {
                                id: rowIcon
                                x: 15
                                anchors.verticalCenter: parent.verticalCenter
                                width: 22
                                height: 22
                                sourceSize: Qt.size(44, 44)
                                source: parent.modelData.image
                            }
                            Row {
                                anchors.left: rowIcon.right
                                anchors.leftMargin: 15
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    anchors.baseline: suffixText.baseline
                                    textFormat: Text.PlainText
                                    text: modelData.name
                                    color: "white"
                                    font.pixelSize: 15
                                }
                                Text {
                                    id: suffixText
                                    objectName: "suffix"
                                    textFormat: Text.PlainText
                                    text: modelData.suffix
                                    color: Qt.rgba(240 / 255, 240 / 255, 240 / 255, 0.4)
                                    font.pixelSize: 13
                                }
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
        LeftLoginedCell {
            header: screen.controller.header
            infoWidth: screen.width - 180
            onTapped: screen.controller.didSelectRowAtIndexPath(0, 0)
        }
    }
    Component {
        id: guestHeader
        LeftUserUnLoginCell {
            onLoginTapped: screen.controller.jumpToLogin()
        }
    }
}
