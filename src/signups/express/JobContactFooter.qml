import QtQuick
import Kelo.Frame

// The contact footer of the express details: "禾姐QQ" and "联系禾姐", two outlined orange buttons of
// 120 x 35 with three equal gaps, on grey, 50 high. The sign-up's footer adds above them the
// heading "温馨提示" with its note and a separator (120 high in all).
Rectangle {
    id: footer

    property string heading: ""
    property string note: ""
    signal qqClicked()
    signal phoneClicked()

    readonly property real gap: (width - 240) / 3
    readonly property bool hasNote: note.length > 0
    height: hasNote ? 120 : 50
    color: "#F0F0F0"

    Row {
        visible: footer.hasNote
        x: 10
        y: 10
        height: 20
        spacing: 5
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "../images/zwxq_wxts.svg"
            sourceSize: Qt.size(18, 18)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: footer.heading
            color: "#FE791E"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 15
        }
    }
    Text {
        visible: footer.hasNote
        x: 10
        y: 35
        height: 20
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: footer.note
        color: "#858585"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    Rectangle {
        visible: footer.hasNote
        y: 57
        width: parent.width
        height: 1
        color: "#C8C8C8"
    }
    Repeater {
        model: [{ name: "qqBtn", image: "zwxq_qq", title: "禾姐QQ" },
                { name: "phoneBtn", image: "zwxq_phone", title: "联系禾姐" }]
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: modelData.name
            x: footer.gap + index * (120 + footer.gap)
            y: footer.hasNote ? 55 + 17.5 : 7.5
            width: 120
            height: 35
            radius: 5
            color: tap.pressed ? "#FFF2E8" : "#FFFFFF"
            border.color: "#FE791E"
            border.width: 1
            Row {
                anchors.centerIn: parent
                spacing: 10
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    source: "qrc:/qt/qml/Kelo/Discovery/images/" + modelData.image + ".svg"
                    sourceSize: Qt.size(18, 18)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: modelData.title
                    color: "#FE791E"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 15
                }
            }
            TapArea {
                id: tap
                onTapped: index === 0 ? footer.qqClicked() : footer.phoneClicked()
            }
        }
    }
}
