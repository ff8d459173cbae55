import QtQuick

// The callout of a job marker: the job line (opens the job) over a thin line and "线路规划"
// (plans a route to the job), on a white panel, with a small pointer centred on the line.
Item {
    id: callout

    property var annotationView

    Rectangle {
        anchors.fill: parent
        radius: 5
        color: "white"
        border.color: "#E0E0E0"
    }
    Item {
        objectName: "jobLineButton"
        width: parent.width
        height: 50
        Text {
            objectName: "jobLine"
            anchors.centerIn: parent
            // styled runs built in C++ (StyledText), every server value escaped
            textFormat: Text.RichText
            font.pixelSize: 17
            text: callout.annotationView ? callout.annotationView.jobLineText : ""
        }
        MouseArea {
            anchors.fill: parent
            onClicked: callout.annotationView.jumpToJobDetail()
        }
    }
    Rectangle {
        x: 10
        y: 49
        width: parent.width - 20
        height: 1
        color: "#F0F0F0"
    }
    Item {
        objectName: "routePlanButton"
        y: 50
        width: parent.width
        height: 30
        Row {
            anchors.centerIn: parent
            spacing: 4
            Image {
                width: 15
                height: 15
                anchors.verticalCenter: parent.verticalCenter
                source: "../images/sbjz_xl.svg"
                sourceSize: Qt.size(30, 30)
            }
            Text {
                objectName: "routePlanTitle"
                text: "线路规划"
                color: "#00BAFF"
                font.pixelSize: 15
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: callout.annotationView.routePlanAction()
        }
    }
    Image {
        objectName: "calloutPointer"
        x: (parent.width - 11) / 2
        y: 50 - height / 2
        width: 11
        height: 6
        source: "../images/sbjz_sj.svg"
        sourceSize: Qt.size(22, 12)
    }
}
