import QtQuick
import Kelo.Frame
import Kelo.Discovery
import Kelo.Signups

// The express-job detail: header, date, address and description rows, the similar-jobs strip and
// the contact footer in one scrolling table; the bottom bar with favourite, share and sign-up.
Item {
    id: screen

    required property BaoSongDetailController controller
    readonly property var texts: controller.rowTexts
    // Row heights come from the controller's table, by section and row.
    readonly property var rowHeights: controller.rowHeights
    function rowHeight(section, row) { return section < rowHeights.length ? rowHeights[section][row] : 0 }

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    Flickable {
        id: table
        objectName: "baoSongDetailTable"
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

            BaoSongDetailInfoCell {
                width: parent.width
                height: screen.rowHeight(0, 0)
                header: screen.texts.header || ({})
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
            JobContactFooter {
                width: parent.width
                onQqClicked: screen.controller.qqBtnAction()
                onPhoneClicked: screen.controller.phoneBtnAction()
            }
        }
    }

    // The bottom bar: favourite and share a quarter of the width each, sign-up the rest.
    Rectangle {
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
                        source: "qrc:/qt/qml/Kelo/Discovery/images/"
                                + (screen.controller.bottomCollectBtnSelected ? "zwxq_ysc" : "zwxq_wsc") + ".svg"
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
                        source: "qrc:/qt/qml/Kelo/Discovery/images/zwxq_fx.svg"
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
                objectName: "registerBtn"
                width: parent.width - 2 * screen.controller.bottmBtnWidth
                height: parent.height
                color: screen.controller.registerBtnEnabled && registerTap.pressed ? "#E5660F"
                                                                                   : screen.controller.registerBtnColor
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: screen.controller.registerBtnTitle
                    color: "#FFFFFF"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 17
                }
                TapArea {
                    id: registerTap
                    enabled: screen.controller.registerBtnEnabled
                    onTapped: screen.controller.registerAction()
                }
            }
        }
    }

    MyLoadingView {
        host: table
        loading: screen.controller.loadingView
    }
}
