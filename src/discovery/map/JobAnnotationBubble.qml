import QtQuick

// A job marker: the job's type name in white on an orange rounded bubble, over a small pointer.
Item {
    id: bubble

    property var annotationView

    Rectangle {
        objectName: "typeBubble"
        width: parent.width
        height: 35
        radius: height / 2
        color: "#EB582B"
        Text {
            objectName: "typeName"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: bubble.annotationView ? bubble.annotationView.typeName : ""
            color: "white"
            font.pixelSize: 13
        }
    }
    Image {
        x: (parent.width - 7) / 2
        y: 34
        width: 7
        height: 7
        source: "../images/sbjz_wb.svg"
        sourceSize: Qt.size(14, 14)
    }
}
