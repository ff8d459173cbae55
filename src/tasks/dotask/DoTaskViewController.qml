import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Tasks

// The photo submission: the upload grid, the upload notes and the sample photos as sections with
// grey 40-point headers, and the bottom bar with "分享" and the submit button.
Item {
    id: screen

    required property DoTaskController controller
    readonly property string imageBase: "qrc:/qt/qml/Kelo/Tasks/images/"

    component SectionHeader: Rectangle {
        id: header
        property string icon
        property string title
        width: screen.width
        height: 40
        color: "#F0F0F0"
        Rectangle {
            y: 5
            width: parent.width
            height: 34.5
            color: "white"
            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    sourceSize: Qt.size(24, 24)
                    source: header.icon !== "" ? screen.imageBase + header.icon + ".svg" : ""
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: header.title
                    color: Qt.rgba(133 / 255, 133 / 255, 133 / 255, 1)
                    font.pixelSize: 14
                }
            }
        }
    }

    Flickable {
        id: table
        objectName: "doTaskTable"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: foot.visible ? foot.top : parent.bottom
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: table.width
            Repeater {
                model: screen.controller.sections
                delegate: Column {
                    id: section
                    required property var modelData
                    width: column.width
                    SectionHeader {
                        icon: section.modelData.icon
                        title: section.modelData.title
                    }
                    Loader {
                        active: section.modelData.kind === "upload" && screen.controller.uploadImagesView !== null
                        visible: active
                        sourceComponent: DoTaskUploadImagesView { model: screen.controller.uploadImagesView }
                    }
                    Rectangle {
                        visible: section.modelData.kind === "notes"
                        width: column.width
                        height: visible ? screen.controller.notesRowHeight : 0
                        color: "white"
                        Text {
                            objectName: "carePointLabel"
                            x: 15
                            y: 11
                            width: parent.width - 30
                            textFormat: Text.PlainText
                            text: screen.controller.carePoint
                            wrapMode: Text.Wrap
                            color: "#333333"
                            font.pixelSize: 13
                        }
                    }
                    Rectangle {
                        visible: section.modelData.kind === "samples"
                        width: column.width
                        height: visible ? 120 : 0
                        color: "white"
                        ListView {
                            objectName: "sampleStrip"
                            x: 0
                            y: 10
                            width: parent.width
                            height: 100
                            orientation: ListView.Horizontal
                            spacing: 10
                            leftMargin: 10
                            rightMargin: 10
                            model: screen.controller.sampleUrls
                            delegate: Item {
                                required property string modelData
                                required property int index
                                width: 100
                                height: 100
                                Rectangle { anchors.fill: parent; color: "#F0F0F0" }
                                RemoteImage {
                                    anchors.fill: parent
                                    fillMode: Image.PreserveAspectCrop
                                    clip: true
                                    sources: [parent.modelData]
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: screen.controller.sampleTapped(parent.index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    MyLoadingView {
        host: table
        loading: screen.controller.loadingView
    }

    // The bottom bar: "分享" and the submit button.
    Rectangle {
        id: foot
        objectName: "footView"
        visible: screen.controller.footVisible
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 49
        color: "white"
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.top
            height: 3
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.18) }
            }
        }
        Item {
            objectName: "shareButton"
            width: parent.width * 0.4
            height: parent.height
            Row {
                anchors.centerIn: parent
                spacing: 6
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    sourceSize: Qt.size(36, 36)
                    source: screen.imageBase + "rwxq_fx.svg"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "分享"
                    color: Qt.rgba(0, 186 / 255, 1, 1)
                    font.pixelSize: 15
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.shareAction()
            }
        }
        Rectangle {
            objectName: "submitButton"
            x: parent.width * 0.4
            width: parent.width * 0.6
            height: parent.height
            color: screen.controller.submitColor
            Text {
                objectName: "submitTitle"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: screen.controller.submitTitle
                color: "white"
                font.pixelSize: 15
            }
            MouseArea {
                anchors.fill: parent
                enabled: screen.controller.submitEnabled
                onClicked: screen.controller.postTaskAction()
            }
        }
    }
}
