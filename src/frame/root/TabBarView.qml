import QtQuick
import Kelo.Frame

// The tab bar "TabBarVC": the selected tab's navigation stack above a white bar of four items,
// grey titles that turn the accent orange when selected, each with its own selected image. A tab's
// page is made the first time it is selected. The bar hides while the stack shows a pushed screen.
Item {
    id: view

    required property TabBarController controller

    Item {
        id: pages
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: bar.visible ? bar.top : parent.bottom

        Repeater {
            model: view.controller.viewControllers
            delegate: ScreenHost {
                required property var modelData
                required property int index
                property bool visited: false
                objectName: "tabPage" + index
                anchors.fill: parent
                visible: index === view.controller.selectedIndex
                controller: visited ? modelData : null
                onVisibleChanged: if (visible) visited = true
                Component.onCompleted: visited = visible
            }
        }
    }

    Rectangle {
        id: bar
        objectName: "tabBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 49
        color: AppStyle.tabBarColor
        visible: !view.controller.tabBarHidden

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 1
            color: AppStyle.tabBarLineColor
        }
        Row {
            anchors.fill: parent
            Repeater {
                model: view.controller.items
                delegate: Item {
                    required property var modelData
                    required property int index
                    readonly property bool selected: index === view.controller.selectedIndex
                    objectName: "tabItem" + index
                    width: bar.width / 4
                    height: bar.height

                    Image {
                        id: icon
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 5
                        width: 24
                        height: 24
                        sourceSize: Qt.size(48, 48)
                        source: parent.selected ? parent.modelData.selectedImage : parent.modelData.image
                    }
                    Text {
                        objectName: "tabTitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.top: icon.bottom
                        anchors.topMargin: 3
                        textFormat: Text.PlainText
                        text: parent.modelData.title
                        font.pixelSize: AppStyle.tabTitlePixelSize
                        color: parent.selected ? AppStyle.tabTitleSelectedColor : AppStyle.tabTitleColor
                    }
                    TapArea {
                        onTapped: view.controller.selectTab(parent.index)
                    }
                }
            }
        }
    }
}
