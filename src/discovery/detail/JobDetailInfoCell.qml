import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The head of a job, 60 high (the host sets it): the name (orange, 15) left of the pay, the grey
// info line under it.
// The host fills the three texts; the name takes the room the fitted pay leaves (DetailCellRules).
Rectangle {
    id: cell

    property string jobInfo
    property string salaryRichText
    property string bottomInfoRichText

    objectName: "jobDetailInfoCell"
    color: "#FFFFFF"

    Text {
        id: jobInfoLabel
        objectName: "jobInfoLabel"
        x: 10
        y: 10
        width: DetailCellRules.jobInfoWidth(cell.width - 25, salaryLabel.implicitWidth)
        height: 20
        clip: true
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: cell.jobInfo
        color: "#FE791E"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 15
    }
    Text {
        id: salaryLabel
        objectName: "salaryLabel"
        anchors.right: parent.right
        anchors.rightMargin: 15
        y: 20
        height: 20
        horizontalAlignment: Text.AlignRight
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.salaryRichText
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 15
    }
    Text {
        objectName: "bottomInfoLabel"
        x: 10
        y: 35
        width: cell.width - 20
        height: 20
        // styled runs built in C++ (StyledText), every server value escaped
        textFormat: Text.RichText
        text: cell.bottomInfoRichText
        color: "#858585"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 12
    }
}
