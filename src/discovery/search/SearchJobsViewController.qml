import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Discovery

// The search screen: the search box as the bar's title and "搜索" on its right; the job list with
// the history cloud as its header and the hot-search cloud as its footer while the screen is idle;
// the back-to-top button.
Item {
    id: screen

    required property SearchController controller

    readonly property ListView list: tableView.list

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    property Component navigationBarTitleItem: Component {
        Item {
            objectName: "searchTitleView"
            width: screen.width - 150
            height: 30
            Image {
                id: icon
                width: 17
                height: 17
                anchors.verticalCenter: parent.verticalCenter
                source: "../images/home_search.svg"
                sourceSize: Qt.size(34, 34)
            }
            TextField {
                id: searchField
                objectName: "searchField"
                anchors.left: icon.right
                anchors.leftMargin: 5
                anchors.right: parent.right
                height: parent.height
                background: Item {}
                leftPadding: 0
                rightPadding: clearButton.visible ? 22 : 0
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                color: "#858585"
                placeholderText: "请输入关键字"
                placeholderTextColor: "#858585"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 14
                EnterKey.type: Qt.EnterKeySearch
                text: screen.controller.searchText
                onTextEdited: screen.controller.searchText = text
                onAccepted: screen.controller.searchAction()
                Connections {
                    target: screen.controller
                    function onEditingEnded() { searchField.focus = false }
                }
                Item {
                    id: clearButton
                    objectName: "clearButton"
                    visible: searchField.activeFocus && searchField.text.length > 0
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 20
                    height: 20
                    Rectangle {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        radius: 7
                        color: "#C8C8C8"
                        Text {
                            anchors.centerIn: parent
                            text: "×"
                            color: "#FFFFFF"
                            font.pixelSize: 12
                        }
                    }
                    TapArea {
                        onTapped: {
                            searchField.clear()
                            screen.controller.searchText = ""
                        }
                    }
                }
            }
            Image {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 2
                source: "../images/home_search_border.svg"
            }
        }
    }
    property Component navigationBarRightItem: Component {
        Text {
            objectName: "searchButton"
            width: 40
            height: 30
            horizontalAlignment: Text.AlignRight
            verticalAlignment: Text.AlignVCenter
            text: "搜索"
            color: "#858585"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 14
            TapArea { onTapped: screen.controller.searchAction() }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#F0F0F0"
    }

    PagedListView {
        id: tableView
        objectName: "searchTableView"
        anchors.fill: parent
        paging: screen.controller.paging
        // Each cloud's loader takes the cloud's own height: the height a loader has is pressed onto
        // the item it loads, and one worked out from that item would be 0 when it comes.
        header: Loader {
            objectName: "recordViewLoader"
            active: screen.controller.recordView !== null
            width: screen.width
            height: active && screen.controller.recordView ? screen.controller.recordView.height : 0
            sourceComponent: SearchJobsView {
                cloudState: screen.controller.recordView
            }
        }
        footer: Loader {
            objectName: "hotSearchViewLoader"
            active: screen.controller.hotSearchView !== null
            width: screen.width
            height: active && screen.controller.hotSearchView ? screen.controller.hotSearchView.height : 0
            sourceComponent: SearchJobsView {
                cloudState: screen.controller.hotSearchView
            }
        }
        delegate: JobNomalCell {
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
        x: screen.width - 40 - 15
        y: screen.height - 41 - 15
        width: 40
        height: 41
        onClicked: screen.controller.scrollToTopBtnAction()
    }
}
