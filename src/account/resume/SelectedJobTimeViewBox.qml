import QtQuick
import QtQuick.Shapes
import Kelo.Account

// The week grid: weekdays across, morning / afternoon / evening down; a tick on each free period.
Item {
    id: area
    required property var popup
    readonly property var days: ["一", "二", "三", "四", "五", "六", "日"]
    readonly property var periods: ["上午", "下午", "晚上"]

    Rectangle {
        objectName: "jobTimeBox"
        anchors.centerIn: parent
        width: 300; height: 260
        radius: 5
        color: "white"
        MouseArea { anchors.fill: parent }

        Text {
            width: 300; height: 40
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            font.pixelSize: 15; color: "#858585"
            textFormat: Text.PlainText
            text: area.popup.title
        }
        Item {
            id: gridArea
            y: 40; width: 300; height: 160
            Repeater {
                model: 7
                delegate: Rectangle {
                    required property int index
                    x: 42.5 + 35 * index; y: 0; width: 30; height: 30; radius: 15
                    border.width: 1; border.color: "#F0F0F0"
                    Text { anchors.centerIn: parent; font.pixelSize: 14; color: "#00BAFF"; textFormat: Text.PlainText; text: area.days[parent.index] }
                }
            }
            Repeater {
                model: 3
                delegate: Text {
                    required property int index
                    x: 0; y: 40 + 40 * index; width: 40; height: 40
                    horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 14; color: "black"
                    textFormat: Text.PlainText
                    text: area.periods[index]
                }
            }
            Repeater {
                model: 21
                delegate: Item {
                    required property int index
                    readonly property int day: Math.floor(index / 3)
                    readonly property int period: index % 3
                    objectName: "timeButton" + (100 + index)
                    x: 40 + 35 * day; y: 40 + 40 * period; width: 35; height: 40
                    Image {
                        visible: area.popup.selections[parent.index] === true
                        anchors.centerIn: parent
                        width: 18; height: 18
                        source: "qrc:/qt/qml/Kelo/Account/images/wdjz_gou.svg"
                    }
                    MouseArea { anchors.fill: parent; onClicked: area.popup.toggleTag(100 + parent.index) }
                }
            }
        }
        // The dashed lines over the grid: one down each weekday's left edge below the header, and
        // one across the whole width between the periods. Half a point in, so each line covers
        // whole pixels.
        Shape {
            objectName: "jobTimeLines"
            y: 40; width: 300; height: 160
            ShapePath {
                strokeColor: "#F0F0F0"
                strokeWidth: 1
                fillColor: "transparent"
                strokeStyle: ShapePath.DashLine
                dashPattern: [5, 2]
                capStyle: ShapePath.FlatCap
                PathMultiline {
                    paths: {
                        const lines = []
                        for (let d = 0; d < 7; ++d)
                            lines.push([Qt.point(40.5 + 35 * d, 40), Qt.point(40.5 + 35 * d, 160)])
                        lines.push([Qt.point(0, 80.5), Qt.point(300, 80.5)])
                        lines.push([Qt.point(0, 120.5), Qt.point(300, 120.5)])
                        return lines
                    }
                }
            }
        }
        Rectangle {
            objectName: "confirmButton"
            x: 75; y: 210; width: 150; height: 40; radius: 5
            color: "#FE791E"
            Text { anchors.centerIn: parent; color: "white"; font.pixelSize: 15; text: "确认" }
            MouseArea { anchors.fill: parent; onClicked: area.popup.confirmBtnAction() }
        }
    }
}
