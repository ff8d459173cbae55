import QtQuick
import Kelo.Frame
import Kelo.Tasks

// The task detail: the top row (logo, name with the reward, conditions and review time), the
// steps, the link row and the sample photos, over the bottom bar with "分享" and the action.
Item {
    id: screen

    required property MyTaskDetailController controller

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    Flickable {
        id: table
        objectName: "taskDetailTable"
        width: screen.width
        height: screen.height - (screen.controller.bottomBarShown ? 49 : 0)
        contentHeight: sections.height
        clip: true
        Column {
            id: sections
            width: table.width
            Repeater {
                model: screen.controller.sections
                delegate: Column {
                    id: section
                    required property string modelData
                    width: sections.width
                    MyTaskSectionHeader {
                        visible: section.modelData !== "top"
                        width: parent.width
                        title: section.modelData === "steps" ? "    任务说明"
                             : section.modelData === "photos" ? "    任务图片" : ""
                        icon: section.modelData === "steps" ? "rwxq_sm"
                            : section.modelData === "photos" ? "rwxq_tp" : ""
                    }
                    Loader {
                        width: parent.width
                        sourceComponent: section.modelData === "top" ? topCell
                                       : section.modelData === "steps" ? introCell
                                       : section.modelData === "link" ? linkCell : photoCell
                    }
                }
            }
        }
    }

    Component {
        id: topCell
        Rectangle {
            objectName: "myTaskDetailTopCell"
            width: screen.width
            height: screen.controller.topRowHeight
            color: "#FFFFFF"
            Rectangle {
                x: 10
                y: 10
                width: 60
                height: 60
                radius: 5
                color: "#F0F0F0"
                clip: true
                RemoteImage {
                    objectName: "typeImageView"
                    anchors.fill: parent
                    sourceSize: Qt.size(120, 120)
                    sources: [screen.controller.logoUrl]
                }
                // The rounded corners, painted in the colour around the logo over a square picture.
                CornerMask {
                    anchors.fill: parent
                    radius: 5
                    color: "#FFFFFF"
                }
            }
            Text {
                objectName: "taskTitleLabel"
                x: 80
                y: 10
                width: parent.width - 90
                height: 24
                verticalAlignment: Text.AlignVCenter
                // styled runs built in C++ (StyledText), every server value escaped
                textFormat: Text.RichText
                elide: Text.ElideRight
                text: screen.controller.titleText
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 14
            }
            Text {
                objectName: "taskDetailLabel"
                x: 80
                y: 40
                width: parent.width - 90
                wrapMode: Text.Wrap
                // styled runs built in C++ (StyledText), every server value escaped
                textFormat: Text.RichText
                lineHeight: 17
                lineHeightMode: Text.FixedHeight
                text: screen.controller.detailText
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 13
            }
        }
    }
    Component {
        id: introCell
        Rectangle {
            objectName: "myTaskDetailInroCell"
            width: screen.width
            height: screen.controller.stepsRowHeight
            color: "#FFFFFF"
            Text {
                objectName: "introLabel"
                x: 15
                y: 11
                width: parent.width - 30
                wrapMode: Text.Wrap
                lineHeight: 17
                lineHeightMode: Text.FixedHeight
                textFormat: Text.PlainText
                text: screen.controller.operationStep
                color: "#333333"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 13
            }
        }
    }
    Component {
        id: linkCell
        Rectangle {
            objectName: "linkCell"
            width: screen.width
            height: 40
            color: "#FFFFFF"
            Row {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    source: "../images/rwxq_sm.svg"
                }
                Text {
                    text: "任务链接"
                    color: "#858585"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 14
                }
            }
            Rectangle {
                objectName: "openLinkBtn"
                x: parent.width - 140
                y: 5
                width: 120
                height: 30
                radius: 5
                border.width: 1
                border.color: "#F0F0F0"
                color: linkTap.pressed ? "#F7F7F7" : "#FFFFFF"
                Text {
                    anchors.centerIn: parent
                    text: "打开链接"
                    color: "#FE791E"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 15
                }
                TapArea {
                    id: linkTap
                    onTapped: screen.controller.openTaskLink()
                }
            }
        }
    }
    Component {
        id: photoCell
        Rectangle {
            objectName: "photoCell"
            width: screen.width
            height: 120
            color: "#FFFFFF"
            MyTaskImagesView {
                y: 10
                width: parent.width
                height: 100
                itemArr: screen.controller.itemArr
                onSelected: (index) => screen.controller.samplePhotoTapped(index)
            }
        }
    }

    // The bottom bar: "分享" on 40 % of the width, the action button on the rest.
    Rectangle {
        id: bottomBar
        objectName: "bottomBar"
        visible: screen.controller.bottomBarShown
        y: screen.height - 49
        width: screen.width
        height: 49
        color: "#FFFFFF"
        Rectangle {
            anchors.bottom: parent.top
            width: parent.width
            height: 3
            gradient: Gradient {
                GradientStop { position: 0; color: "#00000000" }
                GradientStop { position: 1; color: "#33000000" }
            }
        }
        Item {
            objectName: "shareBtn"
            width: parent.width * 0.4
            height: parent.height
            Row {
                anchors.centerIn: parent
                spacing: 10
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 18
                    height: 18
                    source: screen.controller.shareIconUrl
                }
                Text {
                    text: "分享"
                    color: "#00BAFF"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 15
                }
            }
            TapArea { onTapped: screen.controller.shareAction() }
        }
        Rectangle {
            objectName: "actionBtn"
            x: parent.width * 0.4
            width: parent.width * 0.6
            height: parent.height
            color: screen.controller.actionColor
            opacity: actionTap.pressed ? 0.85 : 1
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: screen.controller.actionTitle
                color: "#FFFFFF"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
            }
            TapArea {
                id: actionTap
                enabled: screen.controller.actionEnabled
                onTapped: screen.controller.actionBtnAction()
            }
        }
    }

    MyLoadingView {
        host: table
        loading: screen.controller.loadingView
    }
}
