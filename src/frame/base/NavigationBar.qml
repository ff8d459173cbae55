import QtQuick
import QtQuick.Shapes

// The navigation bar of the app's look: white, a bold 18 black title in the middle, a back button
// on the left when there is a screen to go back to, and room for a screen's own bar items.
Rectangle {
    id: bar

    property string title
    property bool showsBack: false
    // A screen's own items (components from its QML: navigationBarLeftItem / RightItem / TitleItem).
    property Component leftItem
    property Component rightItem
    property Component titleItem

    signal backClicked()

    implicitHeight: 44
    color: "white"

    Rectangle {
        // The bar's hairline.
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#DCDCDC"
    }

    Item {
        id: backButton
        objectName: "navBackButton"
        visible: bar.showsBack && !bar.leftItem
        width: 44
        height: parent.height
        Shape {
            anchors.centerIn: parent
            width: 12
            height: 20
            ShapePath {
                strokeColor: "#333333"
                strokeWidth: 2.5
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                startX: 10; startY: 1
                PathLine { x: 1; y: 10 }
                PathLine { x: 10; y: 19 }
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: bar.backClicked()
        }
    }
    Loader {
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: bar.leftItem
    }
    Text {
        objectName: "navTitle"
        visible: !bar.titleItem
        anchors.centerIn: parent
        width: Math.min(implicitWidth, bar.width - 2 * 88)
        text: bar.title
        elide: Text.ElideRight
        color: "black"
        font.pixelSize: 18
        font.bold: true
    }
    Loader {
        anchors.centerIn: parent
        sourceComponent: bar.titleItem
    }
    Loader {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: bar.rightItem
    }
}
