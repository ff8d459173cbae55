import QtQuick
import Kelo.Frame
import Kelo.Discovery
import Kelo.Signups

// The part-time sign-up detail: head row, shifts, address, description, phone and publisher rows,
// the similar-jobs strip, the tips area with "举报" and the two contact buttons, and at the bottom
// the bar of "取消", or "拒绝" and "签约", when the sign-up's status has one.
Item {
    id: screen

    required property MyJobPTDetailController controller
    readonly property var texts: controller.rowTexts
    // Row heights come from the controller's table, by section and row.
    readonly property var rowHeights: controller.rowHeights
    function rowHeight(section, row) { return section < rowHeights.length ? rowHeights[section][row] : 0 }
    readonly property bool hasBar: controller.footButtons.length > 0

    property Component navigationBarRightItem: Component {
        Item {
            objectName: "shareBtn"
            visible: screen.controller.loaded
            width: 17
            height: 20
            Image {
                anchors.fill: parent
                source: "../images/zwxq_shareh.svg"
                sourceSize: Qt.size(34, 40)
            }
            TapArea { onTapped: screen.controller.shareJobAction() }
        }
    }

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    Rectangle {
        anchors.fill: parent
        color: "#F0F0F0"
    }

    Flickable {
        id: table
        objectName: "myJobDetailTable"
        width: parent.width
        height: parent.height - (screen.hasBar ? 49 : 0)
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
                disclosure: true
                onClicked: screen.controller.didSelectRow(1, 3)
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

            // The tips area: heading, the report line with "举报", a line, the two contact buttons.
            Item {
                id: tips
                objectName: "tipsView"
                width: parent.width
                height: 120
                Row {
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
                        text: "温馨提示"
                        color: "#FE791E"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 15
                    }
                }
                Text {
                    id: tipLabel
                    x: 10
                    y: 35
                    height: 20
                    verticalAlignment: Text.AlignVCenter
                    text: "如发现商家信息虚假或违规行为请举报"
                    color: "#858585"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 13
                }
                Rectangle {
                    objectName: "informBtn"
                    x: tipLabel.x + tipLabel.width + 20
                    y: 15
                    width: 60
                    height: 30
                    radius: 5
                    border.width: 1
                    border.color: "#FE791E"
                    color: "transparent"
                    Text {
                        anchors.centerIn: parent
                        text: "举报"
                        color: "#858585"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 14
                    }
                    TapArea { onTapped: screen.controller.informAction() }
                }
                Rectangle {
                    y: tipLabel.y + tipLabel.height + 2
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
                        readonly property real gap: (tips.width - 240) / 3
                        objectName: modelData.name
                        x: gap + index * (120 + gap)
                        y: tipLabel.y + tipLabel.height + 17.5
                        width: 120
                        height: 35
                        radius: 5
                        color: "transparent"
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
                            onTapped: index === 0 ? screen.controller.qqBtnAction() : screen.controller.phoneBtnAction()
                        }
                    }
                }
            }
        }
    }

    // The action bar (tag 1000): white, 49 high.
    Rectangle {
        objectName: "footView"
        visible: screen.hasBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 49
        color: "#FFFFFF"
        Repeater {
            model: screen.controller.footButtons
            delegate: Rectangle {
                required property string modelData
                required property int index
                readonly property bool single: screen.controller.footButtons.length === 1
                readonly property real half: (screen.width - 50) / 2
                objectName: "footButton" + index
                x: single ? 30 : 20 + index * (half + 10)
                y: 4.5
                width: single ? screen.width - 60 : half
                height: 40
                radius: 5
                color: modelData === "拒绝" ? "#C8C8C8" : "#FE791E"
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: parent.modelData
                    color: "#FFFFFF"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 16
                }
                TapArea { onTapped: screen.controller.footButtonAction(index) }
            }
        }
    }

    MyLoadingView {
        host: table
        loading: screen.controller.loadingView
    }
}
