import QtQuick
import Kelo.Frame
import Kelo.Discovery

// "热门职位": the full-screen picture, up to six bubbles that rise from the bottom centre to their
// places in 0.8 s (again with every batch) and "换一批" under them.
Item {
    id: screen

    required property HotJobsController controller

    // W and H of the places: the screen's width and height.
    readonly property real screenW: width
    readonly property real screenH: Window.height > 0 ? Window.height : height

    Rectangle {
        anchors.fill: parent
        color: "#FFFFFF"
    }
    Image {
        objectName: "hotJobsBackground"
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: "../images/rmzw_bg.jpg"
    }

    Repeater {
        model: screen.controller.dataArr
        delegate: Item {
            id: bubble
            required property var modelData
            required property int index

            readonly property rect place: screen.controller.bubbleFrame(index, screen.screenW, screen.screenH)
            property real progress: 0

            objectName: "hotJobBubble" + index
            property int tag: 1000 + index
            x: screen.screenW / 2 + (place.x - screen.screenW / 2) * progress
            y: screen.screenH + (place.y - screen.screenH) * progress
            width: place.width * progress
            height: place.height * progress
            clip: true

            Image {
                anchors.fill: parent
                source: "../images/rmzw_" + (bubble.index + 1) + ".svg"
                sourceSize: Qt.size(180, 280)
            }
            Text {
                objectName: "bubbleTitle"
                anchors.fill: parent
                anchors.bottomMargin: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WrapAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: bubble.modelData.name
                color: "#FFFFFF"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
            }
            TapArea { onTapped: screen.controller.btnAction(bubble.tag) }

            NumberAnimation {
                id: rise
                target: bubble
                property: "progress"
                from: 0
                to: 1
                duration: 800
                easing.type: Easing.OutCubic
            }
            Connections {
                target: screen.controller
                function onBatchChanged() { rise.restart() }
            }
            Component.onCompleted: rise.restart()
        }
    }

    Rectangle {
        readonly property rect place: screen.controller.changeButtonFrame(screen.screenW, screen.screenH)
        objectName: "changeButton"
        visible: screen.controller.changeButtonShown
        x: place.x
        y: place.y
        width: place.width
        height: place.height
        radius: 5
        color: "#FE791E"
        Text {
            anchors.centerIn: parent
            text: "换一批"
            color: "#FFFFFF"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 15
        }
        TapArea { onTapped: screen.controller.updateDataArrAndReloadTableView() }
    }
}
