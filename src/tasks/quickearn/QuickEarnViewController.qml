import QtQuick
import Kelo.Frame
import Kelo.Tasks

// The task list: the header picture, the paged task rows 10 below it, "我的任务" in the bar and
// the back-to-top button.
Item {
    id: screen

    required property QuickEarnController controller

    readonly property ListView list: tableView.list

    property Component navigationBarRightItem: Component {
        Text {
            objectName: "myTaskBtn"
            width: 60
            height: 30
            text: "我的任务"
            color: "#FE791E"
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 15
            TapArea { onTapped: screen.controller.myTaskAction() }
        }
    }

    Image {
        id: topImage
        objectName: "kzrw_top"
        width: screen.width
        height: 130
        // Whole at any width: the picture carries its own text.
        fillMode: Image.PreserveAspectFit
        source: "../images/kzrw_top.jpg"
    }

    PagedListView {
        id: tableView
        objectName: "quickEarnTableView"
        y: topImage.height + 10
        width: screen.width
        height: screen.height - y
        paging: screen.controller.paging
        delegate: QuickEarnCell {
            onClicked: screen.controller.didSelectRowAtIndex(rowIndex)
        }
    }

    Connections {
        target: tableView.list
        function onContentYChanged() {
            screen.controller.scrollViewDidScroll(tableView.list.contentY - tableView.list.originY)
        }
    }
    Connections {
        target: screen.controller
        function onScrollToTopRequested() { tableView.scrollToTop() }
    }

    ScrollTopButton {
        visible: screen.controller.scrollTopBtnShown
        x: screen.width - 44 - 15
        y: screen.height - 49 - 50
        width: 44
        height: 44
        onClicked: screen.controller.scrollToTopBtnAction()
    }
}
