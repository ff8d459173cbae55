import QtQuick
import Kelo.Frame

// The start advert: the image fills the width from the top to 120 points above the bottom; the
// white strip below carries the app's name.
Item {
    id: screen

    required property StartAdViewController controller

    Image {
        id: adImageView
        objectName: "adImageView"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.bottomMargin: screen.controller.bottomBlank
        source: screen.controller.adImageUrl
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectCrop
        clip: true
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: (screen.controller.bottomBlank - height) / 2
        spacing: 12

        Image {
            width: 48
            height: 48
            sourceSize: Qt.size(96, 96)
            source: "qrc:/qt/qml/Kelo/Frame/images/app_logo.svg"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: "青禾兼职"
                font.pixelSize: 22
                font.bold: true
                color: "#333333"
            }
            Text {
                text: "大学生身边的兼职平台"
                font.pixelSize: 12
                color: "#858585"
            }
        }
    }
}
