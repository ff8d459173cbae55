import QtQuick
import Kelo.Platform

// The share panel: a dim layer with a sheet at the bottom holding the platforms offered, each an
// icon over its name, and "取消". A tap on a platform shares to it; a tap outside or on "取消"
// closes the panel. Every tap handler here takes its point as pressed (ReleaseWithinBounds, as
// Kelo.Frame's TapArea does): the sheet lies over the dim layer, and a handler that only watched
// the point would let the dim layer close the panel on a tap meant for the sheet.
Item {
    id: root

    property SharePanelState panel
    property string fontFamily

    anchors.fill: parent

    Rectangle {
        objectName: "shareDimLayer"
        anchors.fill: parent
        color: "#000000"
        opacity: 0.4
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: if (root.panel) root.panel.cancel()
        }
    }
    Rectangle {
        id: sheet
        objectName: "shareSheet"
        width: parent.width
        height: 60 + grid.height + 20 + 50
        anchors.bottom: parent.bottom
        color: "#F5F5F5"
        // Taps on the sheet stay on it.
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds }

        Text {
            y: 18
            anchors.horizontalCenter: parent.horizontalCenter
            text: "分享到"
            color: "#333333"
            font.family: root.fontFamily
            font.pixelSize: 15
        }
        Grid {
            id: grid
            y: 55
            x: 10
            width: parent.width - 20
            columns: 4
            rowSpacing: 12
            Repeater {
                model: root.panel ? root.panel.items : []
                delegate: Item {
                    required property var modelData
                    required property int index
                    objectName: "sharePlatform_" + modelData.platform
                    width: grid.width / 4
                    height: 86
                    Image {
                        id: icon
                        width: 56
                        height: 56
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: "../images/" + parent.modelData.icon + ".svg"
                        sourceSize: Qt.size(112, 112)
                    }
                    Text {
                        anchors.top: icon.bottom
                        anchors.topMargin: 8
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: parent.modelData.title
                        color: "#555555"
                        font.family: root.fontFamily
                        font.pixelSize: 12
                    }
                    TapHandler {
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: root.panel.choose(parent.index)
                    }
                }
            }
        }
        Rectangle {
            objectName: "shareCancelBtn"
            width: parent.width
            height: 50
            anchors.bottom: parent.bottom
            color: "#FFFFFF"
            Text {
                anchors.centerIn: parent
                text: "取消"
                color: "#333333"
                font.family: root.fontFamily
                font.pixelSize: 16
            }
            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: if (root.panel) root.panel.cancel()
            }
        }
    }
}
