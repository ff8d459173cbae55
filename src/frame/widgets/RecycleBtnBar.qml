import QtQuick
import Kelo.Frame

// The keyboard bar of a text field or text area: 35 high with "完成" on the right, which ends
// editing of the target. Show it under the field while it has focus:
//   RecycleBtnBar { target: nameField; visible: nameField.activeFocus }
Rectangle {
    id: bar

    property Item target

    objectName: "recycleBtnBar"
    width: parent ? parent.width : 375
    height: 35
    color: "#F7F7F7"

    Rectangle { width: parent.width; height: 1; color: "#D0D0D0" }
    Text {
        objectName: "recycleBtn"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "完成"
        color: "#00BAFF"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 16
        font.bold: true
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: bar.dismissKeyBoard()
        }
    }

    function dismissKeyBoard() {
        if (target)
            target.focus = false
        Qt.inputMethod.hide()
    }
}
