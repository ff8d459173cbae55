import QtQuick
import Kelo.Frame

// A small list screen that shows the shared widgets in one state each, laid over the window
// for the screenshot walk: "loading", "nodata", "failed", "refreshing", "nomoredata", "datepicker".
Rectangle {
    id: gallery

    property string page: "loading"

    anchors.fill: parent
    z: 5000
    color: "#F0F0F0"

    LoadingViewState { id: loadingState }
    RefreshHeaderState { id: headerState }
    RefreshFooterState { id: footerState }
    ViewFeedback { id: feedback }
    DatePickerState {
        id: pickerState
        title: "出生年月"
        startDate: "1970-01-01"
    }

    Rectangle {
        id: bar
        width: parent.width
        height: 64
        color: "white"
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 20 + (44 - height) / 2
            text: "兼职列表"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 18
            font.bold: true
            color: "black"
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
    }
    ListView {
        id: list
        y: bar.height
        width: parent.width
        height: parent.height - bar.height
        clip: true
        model: gallery.page === "refreshing" || gallery.page === "nomoredata" || gallery.page === "datepicker" ? 8 : 0
        delegate: Rectangle {
            required property int index
            width: list.width
            height: 86
            color: "white"
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#F0F0F0" }
            Rectangle {
                x: 12; y: 13; width: 60; height: 60; radius: 6
                color: ["#FFE3CF", "#D6F1FF", "#FFD6E8", "#DDF7D0"][index % 4]
                Text {
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: ["促", "家", "服", "派"][index % 4]
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 24
                    color: "#FE791E"
                }
            }
            Text {
                x: 84; y: 14
                textFormat: Text.PlainText
                text: ["商场促销员", "小学生家教", "餐厅服务员", "传单派发"][index % 4] + "（" + (index + 1) + "）"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
                color: "black"
            }
            Text {
                x: 84; y: 50
                text: "合肥市 · 蜀山区"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 12
                color: "#858585"
            }
            Text {
                anchors.right: parent.right; anchors.rightMargin: 12; y: 14
                textFormat: Text.PlainText
                text: (100 + index * 10) + "元/天"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
                color: "#F96D5F"
            }
        }
    }
    MyRefreshHeader { list: list; refresh: headerState }
    MyRefreshFooter { list: list; refresh: footerState }
    MyLoadingView { host: list; loading: loadingState }
    FeedbackLayer { feedback: feedback }
    MyDatePicker { picker: pickerState }

    Component.onCompleted: {
        if (page === "loading")
            loadingState.showWithLoadingStatus(LoadingViewState.LoadingStatusLoading)
        else if (page === "nodata")
            loadingState.showWithLoadingStatus(LoadingViewState.LoadingStatusNoData)
        else if (page === "failed")
            loadingState.showHandleReload()
        else if (page === "refreshing")
            headerState.beginRefreshing()
        else if (page === "nomoredata") {
            footerState.endRefreshingWithNoMoreData()
            list.positionViewAtEnd()
            feedback.makeToast("已加载全部职位")
        } else if (page === "datepicker") {
            pickerState.selectedDate = "1990-01-01"
            pickerState.show()
        }
    }
}
