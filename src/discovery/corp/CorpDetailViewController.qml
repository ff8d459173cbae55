import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The employer's page: three sections under blue-bar headers ("基本信息", "商家简介", "商家职位"):
// the basic facts with the logo, the introduction and the strip of the employer's jobs.
Item {
    id: screen

    required property CorpDetailController controller

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    component SectionHeader: Rectangle {
        property string title
        width: parent ? parent.width : 0
        height: 30
        color: "#FFFFFF"
        Rectangle { x: 0; y: 5; width: 3; height: 20; color: "#00BAFF" }
        Text {
            x: 15
            width: 200
            height: 30
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: parent.title
            color: "#00BAFF"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 15
        }
    }

    Flickable {
        id: table
        objectName: "corpDetailTable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: table.width
            visible: screen.controller.loaded
            spacing: 0

            SectionHeader { title: screen.controller.dataArr[0] || "" }
            CorpDetailInfoCell {
                width: parent.width
                height: screen.controller.loaded ? screen.controller.heightForSection(0) : 0
                logoUrl: screen.controller.logoUrl
                infoText: screen.controller.corpInfoRichText
            }
            SectionHeader { title: screen.controller.dataArr[1] || "" }
            CorpDetailIntroCell {
                width: parent.width
                height: screen.controller.loaded ? screen.controller.heightForSection(1) : 0
                intro: screen.controller.intro
            }
            SectionHeader { title: screen.controller.dataArr[2] || "" }
            Item {
                objectName: "corpJobsRow"
                width: parent.width
                height: 120
                JobListScrollView {
                    width: parent.width
                    height: 120
                    strip: screen.controller.jobListScrollView
                }
            }
        }
    }

    MyLoadingView {
        host: table
        loading: screen.controller.loadingView
    }
}
