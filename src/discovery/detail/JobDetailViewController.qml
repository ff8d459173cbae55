import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The job detail: the head row, the five rows, the similar-jobs strip and the contact footer in one
// scrolling table; the bottom bar with favourite, share and sign-up; the favourite star in the bar.
Item {
    id: screen

    required property JobDetailController controller
    readonly property var texts: controller.rowTexts
    // Row heights come from the controller's table, by section and row.
    readonly property var rowHeights: controller.rowHeights
    function rowHeight(section, row) { return section < rowHeights.length ? rowHeights[section][row] : 0 }

    property Component navigationBarRightItem: Component {
        Item {
            objectName: "topCollectBtn"
            visible: screen.controller.loaded
            width: 26
            height: 26
            Image {
                anchors.fill: parent
                source: screen.controller.topCollectBtnSelected ? "../images/zwxq_ysc.svg" : "../images/zwxq_wsc.svg"
                sourceSize: Qt.size(52, 52)
            }
            TapArea { onTapped: screen.controller.collectJobAction() }
        }
    }

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    Flickable {
        id: table
        objectName: "jobDetailTable"
        width: parent.width
        height: parent.height - (screen.controller.bottomViewHidden ? 0 : 49)
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: table.width
            visible: screen.controller.loaded

            JobDetailInfoCell {
                width: parent.width
                height: screen.rowHeight(0, 0)
                jobInfo: screen.texts.name || ""
                salaryRichText: screen.texts.salary || ""
                bottomInfoRichText: screen.texts.bottomInfo || ""
            }
            Rectangle { width: parent.width; height: 10; color: "#F0F0F0" }
            JobDetailNomalCell {
                objectName: "workTimeRow"
                width: parent.width
                height: screen.rowHeight(1, 0)
                topItemImage: "zwxq_rq"
                topItemTitle: "日期"
                declareText: screen.texts.workTime || ""
            }
            JobDetailAddressCell {
                width: parent.width
                height: screen.rowHeight(1, 1)
                addressText: screen.texts.address || ""
                onMapClicked: screen.controller.routePlanAction()
            }
            JobDetailNomalCell {
                objectName: "descriptionRow"
                width: parent.width
                height: screen.rowHeight(1, 2)
                topItemImage: "zwxq_sm"
                topItemTitle: "说明"
                declareText: screen.texts.description || ""
            }
            JobDetailNomalCell {
                objectName: "phoneRow"
                width: parent.width
                height: screen.rowHeight(1, 3)
                topItemImage: "zwxq_dh"
                topItemTitle: "电话"
                declareText: screen.texts.phone || ""
            }
            JobDetailNomalCell {
                objectName: "publisherRow"
                width: parent.width
                height: screen.rowHeight(1, 4)
                topItemImage: "zwxq_fbjg"
                topItemTitle: "发布机构"
                declareRich: false
                declareText: screen.texts.corpName || ""
                disclosure: true
                onClicked: screen.controller.didSelectRow(1, 4)
            }
            Rectangle {
                visible: screen.controller.numberOfSections > 2
                width: parent.width
                height: visible ? 10 : 0
                color: "#F0F0F0"
            }
            JobDetailSimilarJobCell {
                visible: screen.controller.numberOfSections > 2
                width: parent.width
                height: screen.rowHeight(2, 0)
                JobListScrollView {
                    y: 30
                    width: parent.width
                    height: 120
                    strip: screen.controller.jobListScrollView
                }
            }
            // The contact footer: two outlined orange buttons, 120 x 35, three equal gaps.
            Rectangle {
                id: footer
                width: parent.width
                height: 50
                color: "#F0F0F0"
                readonly property real gap: (width - 240) / 3
                Repeater {
                    model: [{ name: "qqBtn", image: "zwxq_qq", title: "禾姐QQ" },
                            { name: "phoneBtn", image: "zwxq_phone", title: "联系禾姐" }]
                    delegate: Rectangle {
                        required property var modelData
                        required property int index
                        objectName: modelData.name
                        x: footer.gap + index * (120 + footer.gap)
                        y: (footer.height - height) / 2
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
                                source: "../images/" + modelData.image + ".svg"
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
                            onTapped: index === 0 ? screen.controller.qqBtnAction() : screen.controller.phoneBtnAction()
                        }
                    }
                }
            }
        }
    }

    // The bottom bar: favourite and share a quarter of the width each, sign-up the rest.
    Rectangle {
        id: bottomView
        objectName: "bottomView"
        visible: !screen.controller.bottomViewHidden
        anchors.bottom: parent.bottom
        width: parent.width
        height: 49
        color: "#FFFFFF"
        Rectangle { width: parent.width; height: ViewHelpers.hairline; color: "#DDDDDD" }
        Row {
            anchors.fill: parent
            Item {
                objectName: "bottomCollectBtn"
                width: screen.controller.bottmBtnWidth
                height: parent.height
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: screen.controller.bottomCollectBtnSelected ? "../images/zwxq_ysc.svg" : "../images/zwxq_wsc.svg"
                        sourceSize: Qt.size(22, 22)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: screen.controller.bottomCollectBtnSelected ? "已收藏" : "收藏"
                        color: "#858585"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 11
                    }
                }
                TapArea { onTapped: screen.controller.collectJobAction() }
            }
            Item {
                objectName: "shareBtn"
                width: screen.controller.bottmBtnWidth
                height: parent.height
                Column {
                    anchors.centerIn: parent
                    spacing: 2
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: "../images/zwxq_fx.svg"
                        sourceSize: Qt.size(22, 22)
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "分享"
                        color: "#858585"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 11
                    }
                }
                TapArea { onTapped: screen.controller.shareJobAction() }
            }
            Rectangle {
                objectName: "reportBtn"
                width: parent.width - 2 * screen.controller.bottmBtnWidth
                height: parent.height
                color: reportTap.pressed ? "#E5660F" : "#FE791E"
                Text {
                    anchors.centerIn: parent
                    text: "我要报名"
                    color: "#FFFFFF"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 17
                }
                TapArea {
                    id: reportTap
                    onTapped: screen.controller.reportJobAction()
                }
            }
        }
    }

    MyLoadingView {
        host: table
        loading: screen.controller.loadingView
    }
}
