import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Discovery

// The plan footer: the arrow, one page per plan with the page dots under it, and the current
// plan's steps from 起点 to 终点.
Rectangle {
    id: foot

    property JobRoutePlanFootState footState

    color: Qt.rgba(1, 1, 1, 0.85)

    Image {
        objectName: "topArrowBtn"
        x: (parent.width - 10) / 2
        y: 5
        width: 10
        height: 10
        source: foot.footState && foot.footState.topArrowSelected ? "../images/xlgh_xl.svg" : "../images/xlgh_sl.svg"
    }
    Row {
        objectName: "pageControl"
        y: 60
        height: 20
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Repeater {
            model: foot.footState ? foot.footState.pageCount : 0
            delegate: Rectangle {
                required property int index
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: foot.footState && index === foot.footState.currentPage ? "#68C668" : "#F0F0F0"
            }
        }
    }
    ListView {
        id: pager
        objectName: "planPager"
        y: 10
        width: parent.width
        height: 70
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: foot.footState ? foot.footState.pages : []
        delegate: JobRoutePlanFootHeaderCell {
            width: pager.width
            height: 70
        }
        onMovementEnded: if (foot.footState) foot.footState.pagerDidEndScrolling(contentX - originX, width)
        Connections {
            target: foot.footState
            function onFootInfosChanged() { pager.positionViewAtBeginning() }
        }
    }
    ListView {
        id: steps
        objectName: "stepList"
        y: 80
        width: parent.width
        height: parent.height - 80
        clip: true
        model: foot.footState ? foot.footState.rows : null
        delegate: Item {
            required property string text
            required property string image
            required property real rowHeight
            width: steps.width
            height: rowHeight
            Image {
                id: icon
                x: 15
                width: image === "" ? 0 : 20
                height: 26
                anchors.verticalCenter: parent.verticalCenter
                visible: image !== ""
                source: image === "" ? "" : "../images/" + image + ".svg"
                fillMode: Image.PreserveAspectFit
            }
            Text {
                objectName: "stepText"
                x: icon.x + icon.width + (image === "" ? 0 : 8)
                width: parent.width - x - 15
                anchors.verticalCenter: parent.verticalCenter
                // styled runs built in C++ (StyledText), every server value escaped
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                font.pixelSize: 15
                text: parent.text
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "#F0F0F0"
            }
        }
    }
    Rectangle {
        y: 80
        width: parent.width
        height: 1
        color: "#F0F0F0"
    }
}
