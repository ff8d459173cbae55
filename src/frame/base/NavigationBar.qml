import QtQuick
import QtQuick.Shapes

import Kelo.Frame

// The navigation bar of the app's look (AppStyle): white, a bold 18 black title in the middle, a
// back button on the left when there is a screen to go back to, and room for a screen's own bar
// items. Translucent, it is the black bar with a white title that full-screen screens lay over
// their content.
Rectangle {
    id: bar

    property string title
    property bool showsBack: false
    property bool translucent: false
    readonly property color titleColor: translucent ? AppStyle.translucentTitleColor : AppStyle.navigationTitleColor
    // A screen's own items (components from its QML: navigationBarLeftItem / RightItem / TitleItem).
    property Component leftItem
    property Component rightItem
    property Component titleItem
    // Whether the screen's title and right items take taps (its left item stands for back and does).
    property bool screenItemsEnabled: true
    // False while the bar may take keys but no pointer (its screens slide): every press, wheel and
    // hover over it stops here.
    property bool takesPointer: true

    signal backClicked()

    objectName: "navigationBar"
    implicitHeight: AppStyle.navigationBarHeight
    color: translucent ? AppStyle.translucentBarColor : AppStyle.navigationBarColor

    Rectangle {
        // The bar's hairline.
        objectName: "navBarLine"
        visible: !bar.translucent
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: AppStyle.navigationBarLineColor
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
                strokeColor: bar.translucent ? AppStyle.translucentTitleColor : AppStyle.backArrowColor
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
        textFormat: Text.PlainText
        text: bar.title
        elide: Text.ElideRight
        color: bar.titleColor
        font.pixelSize: AppStyle.navigationTitlePixelSize
        font.bold: AppStyle.navigationTitleBold
    }
    Loader {
        anchors.centerIn: parent
        enabled: bar.screenItemsEnabled
        sourceComponent: bar.titleItem
    }
    Loader {
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        enabled: bar.screenItemsEnabled
        sourceComponent: bar.rightItem
    }
    MouseArea {
        objectName: "barPointerGuard"
        anchors.fill: parent
        z: 1
        visible: !bar.takesPointer
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }
}
