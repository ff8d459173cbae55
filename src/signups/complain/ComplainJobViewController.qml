import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Signups

// "举报职位": the five reasons with their round marks, 10 points of grey, the text with its
// placeholder and counter, and the submit button ("提交"), grey and untouchable without text.
Item {
    id: screen

    required property ComplainJobController controller

    Rectangle {
        anchors.fill: parent
        color: "#F0F0F0"
    }

    Flickable {
        anchors.fill: parent
        contentHeight: content.height
        clip: true

        Column {
            id: content
            width: screen.width

            Repeater {
                model: screen.controller.typeArr
                delegate: Rectangle {
                    id: reasonRow
                    required property string modelData
                    required property int index
                    objectName: "reasonRow" + index
                    width: screen.width
                    height: 44
                    color: "#FFFFFF"
                    Text {
                        x: 15
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: reasonRow.modelData
                        color: "#333333"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 15
                    }
                    Rectangle {
                        objectName: "reasonMark" + reasonRow.index
                        readonly property bool selected: screen.controller.typeIndex === reasonRow.index
                        anchors.right: parent.right
                        anchors.rightMargin: 15
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12
                        height: 12
                        radius: 6
                        color: selected ? "#FE791E" : "transparent"
                        border.width: selected ? 0 : ViewHelpers.hairline
                        border.color: "#858585"
                    }
                    Rectangle {
                        x: 15
                        width: parent.width - 15
                        height: ViewHelpers.hairline
                        anchors.bottom: parent.bottom
                        color: "#DCDCDC"
                    }
                    TapHandler { onTapped: screen.controller.didSelectRow(0, reasonRow.index) }
                }
            }

            Item { width: 1; height: 10 }

            Rectangle {
                width: screen.width
                height: 150
                color: "#FFFFFF"
                TextArea {
                    id: complainTextView
                    objectName: "complainTextView"
                    x: 10
                    y: 5
                    width: parent.width - 20
                    height: 115
                    wrapMode: TextEdit.Wrap
                    background: null
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 14
                    text: screen.controller.text
                    onTextChanged: screen.controller.textViewDidChange(text)
                }
                Text {
                    objectName: "complainPlaceLabel"
                    visible: screen.controller.placeholderShown
                    x: 17
                    y: 13
                    width: parent.width - 34
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: screen.controller.placeholderText
                    color: "#C7C7CD"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 14
                }
                Text {
                    objectName: "countLabel"
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    textFormat: Text.PlainText
                    text: screen.controller.countText
                    color: "#858585"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 12
                }
            }

            Item { width: 1; height: 30 }

            Rectangle {
                objectName: "applyBtn"
                x: 15
                width: screen.width - 30
                height: 44
                radius: 5
                color: screen.controller.applyColor
                Text {
                    anchors.centerIn: parent
                    text: "提交"
                    color: screen.controller.applyTitleColor
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 16
                }
                TapArea {
                    enabled: screen.controller.applyEnabled
                    onTapped: screen.controller.complainAction()
                }
            }
        }
    }

    RecycleBtnBar {
        target: complainTextView
        visible: complainTextView.activeFocus
        anchors.bottom: parent.bottom
    }
}
