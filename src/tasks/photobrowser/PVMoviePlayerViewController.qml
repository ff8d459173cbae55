import QtQuick
import Kelo.Tasks

// The player screen: black, a play mark, where the video went and "完成".
Rectangle {
    id: screen

    required property PVMoviePlayerController controller
    readonly property string bundle: "qrc:/qt/qml/Kelo/Tasks/images/PVPhotoBrowser.bundle/"

    color: "black"

    Image {
        id: mark
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -30
        width: 64
        height: 64
        source: screen.bundle + "PlayButtonOverlayLarge.png"
        opacity: screen.controller.playing ? 1 : 0.4
    }
    Text {
        objectName: "playerStatus"
        anchors.top: mark.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "white"
        font.pixelSize: 15
        textFormat: Text.PlainText
        text: screen.controller.statusText
    }
    Text {
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 120
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideMiddle
        color: "#AAAAAA"
        font.pixelSize: 12
        textFormat: Text.PlainText
        text: screen.controller.contentURL.toString()
    }
    Text {
        objectName: "playerDone"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 12
        color: "white"
        font.pixelSize: 16
        text: "完成"
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: screen.controller.done()
        }
    }
}
