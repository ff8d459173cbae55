import QtQuick
import Kelo.Frame

// The root frame's place while the real frame is not built: the app's mark on the page grey.
Item {
    id: screen

    required property EmptyRootFrameViewController controller

    Column {
        anchors.centerIn: parent
        spacing: 12
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            sourceSize: Qt.size(128, 128)
            source: "qrc:/qt/qml/Kelo/Frame/images/app_logo.svg"
            opacity: 0.85
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "欢迎来到青禾兼职"
            font.pixelSize: 16
            color: "#858585"
        }
    }
}
