import QtQuick
import Kelo.Frame
import Kelo.Discovery
import Kelo.Signups

// The student's express sign-up: the express rows, the "温馨提示" footer with the contact buttons,
// the share button in the bar and one bottom button (roll call or calling the squad leader).
Item {
    id: screen

    required property MyBaoSongDetailController controller
    readonly property var texts: controller.rowTexts
    // Row heights come from the controller's table, by section and row.
    readonly property var rowHeights: controller.rowHeights
    function rowHeight(section, row) { return section < rowHeights.length ? rowHeights[section][row] : 0 }

    property Component navigationBarRightItem: Component {
        Item {
            objectName: "shareBtn"
            visible: screen.controller.loaded
            width: 26
            height: 26
            Image {
                anchors.centerIn: parent
                source: "../images/zwxq_shareh.svg"
                sourceSize: Qt.size(17, 20)
            }
            TapArea { onTapped: screen.controller.shareJobAction() }
        }
    }

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    Flickable {
        id: table
        objectName: "myBaoSongDetailTable"
        width: parent.width
        height: parent.height - (screen.controller.loaded ? 49 : 0)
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
                heading: "温馨提示"
                note: "如需取消本次工作请联系禾姐"
                onQqClicked: screen.controller.qqBtnAction()
                onPhoneClicked: screen.controller.phoneBtnAction()
            }
        }
    }

    Rectangle {
        objectName: "bottomView"
        visible: screen.controller.loaded
        anchors.bottom: parent.bottom
        width: parent.width
        height: 49
        color: "#FFFFFF"
        Rectangle {
            objectName: "bottomBtn"
            x: 15
            y: 4.5
            width: parent.width - 30
            height: 40
            radius: 5
            color: !screen.controller.bottomBtnEnabled ? "#D1D1D1" : (bottomTap.pressed ? "#E5660F" : "#FE791E")
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: screen.controller.bottomBtnTitle
                color: "#FFFFFF"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 17
            }
            TapArea {
                id: bottomTap
                enabled: screen.controller.bottomBtnEnabled
                onTapped: screen.controller.bottomBtnAction()
            }
        }
    }

    MyLoadingView {
        host: table
        loading: screen.controller.loadingView
    }
}
