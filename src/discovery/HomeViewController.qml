import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The home tab: in the bar the side-menu buttons with the avatar, the search box and the city; in
// the list the carousel, the shortcuts, the "精选推荐" heading and the job rows; the back-to-top
// button; the first-use coach marks over the whole window.
Item {
    id: screen

    required property HomeController controller

    readonly property HomeBannerState bannerView: controller.homeBannerView
    // The job list, for whoever scrolls the screen from outside (the screenshot walk).
    readonly property ListView list: tableView.list

    // Bar items, shown by the navigation bar of the tab's stack.
    property Component navigationBarLeftItem: Component {
        Row {
            spacing: 8
            height: 30
            Item {
                objectName: "homeDianBtn"
                width: 10
                height: 30
                Image {
                    anchors.centerIn: parent
                    source: "images/home_dian.svg"
                    sourceSize: Qt.size(2, 11)
                }
                TapArea { onTapped: screen.controller.extendKQSideMenu() }
            }
            Item {
                id: faceBtn
                objectName: "faceBtn"
                width: 26
                height: 26
                anchors.verticalCenter: parent.verticalCenter
                Rectangle {
                    anchors.fill: parent
                    radius: 13
                    color: "#F0F0F0"
                }
                RemoteImage {
                    anchors.fill: parent
                    sourceSize: Qt.size(52, 52)
                    sources: screen.controller.faceSources
                }
                // The round frame, in the bar's white, over the square picture.
                Rectangle {
                    anchors.centerIn: parent
                    width: 34
                    height: 34
                    radius: 17
                    color: "transparent"
                    border.color: "#FFFFFF"
                    border.width: 4
                }
                TapArea { onTapped: screen.controller.extendKQSideMenu() }
            }
        }
    }
    property Component navigationBarTitleItem: Component {
        Item {
            id: searchBtn
            objectName: "searchBtn"
            width: Math.max(120, screen.width - 2 * Math.max(60, screen.controller.cityButtonWidth + 26) - 16)
            height: 28
            Image {
                anchors.fill: parent
                source: "images/home_search_border.svg"
            }
            Image {
                id: searchImageView
                objectName: "searchImageView"
                width: 17
                height: 17
                anchors.verticalCenter: parent.verticalCenter
                x: Math.max(8, Math.min(parent.width - width - 8, screen.controller.searchImageX))
                source: "images/home_search.svg"
            }
            TapArea { onTapped: screen.controller.searchAction() }
        }
    }
    property Component navigationBarRightItem: Component {
        Row {
            objectName: "chooseCityItem"
            spacing: 3
            height: 30
            Text {
                id: chooseCityBtn
                objectName: "chooseCityBtn"
                width: screen.controller.cityButtonWidth
                height: 30
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                textFormat: Text.PlainText
                text: screen.controller.cityName
                color: "#000000"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
                TapArea { onTapped: screen.controller.chooseCityBtnAction() }
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "images/home_xsj.svg"
                sourceSize: Qt.size(10, 5)
                TapArea { onTapped: screen.controller.chooseCityBtnAction() }
            }
        }
    }

    onWidthChanged: if (width > 0) controller.screenWidth = width

    PagedListView {
        id: tableView
        objectName: "homeTableView"
        anchors.fill: parent
        paging: screen.controller.paging
        header: Column {
            id: tableHeader
            // Where the coach marks point.
            readonly property Item shortcuts: topCell
            width: tableView.width
            // A banner that comes or goes changes the header above the rows; a list resting at its
            // top stays there.
            onHeightChanged: if (screen.restingAtTop) tableView.list.positionViewAtBeginning()
            Loader {
                objectName: "homeBannerLoader"
                active: screen.bannerView !== null
                width: parent.width
                height: active ? screen.controller.topBannerHeight : 0
                sourceComponent: HomeBannerView {
                    bannerView: screen.bannerView
                }
            }
            HomeTopCell {
                id: topCell
                width: parent.width
                topCell: screen.controller.topCell
            }
            // "   精选推荐": a white band 35 high, 9.5 below the top of a 45-high grey header.
            Rectangle {
                objectName: "sectionHeader"
                visible: screen.controller.paging.count > 0
                width: parent.width
                height: visible ? 45 : 0
                color: "#F0F0F0"
                Rectangle {
                    y: 9.5
                    width: parent.width
                    height: 35
                    color: "#FFFFFF"
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "   精选推荐"
                        color: "#000000"
                        font.family: ViewHelpers.fontFamily
                        font.pixelSize: 15
                    }
                }
            }
        }
        delegate: JobNomalCell {
            onClicked: screen.controller.didSelectRowAtIndex(rowIndex)
        }
    }

    property bool restingAtTop: true
    Connections {
        target: tableView.list
        function onContentYChanged() {
            const offset = tableView.list.contentY - tableView.list.originY
            screen.restingAtTop = offset <= 0
            screen.controller.scrollViewDidScroll(offset)
        }
    }
    Connections {
        target: screen.controller
        function onScrollToTopRequested() {
            toTop.to = tableView.list.originY
            toTop.restart()
        }
    }
    NumberAnimation {
        id: toTop
        target: tableView.list
        property: "contentY"
        duration: 300
        easing.type: Easing.OutQuad
    }

    ScrollTopButton {
        id: scrollTopBtn
        visible: screen.controller.scrollTopBtnShown
        x: screen.width - 44 - 15
        y: screen.height - 50
        width: 44
        height: 44
        onClicked: screen.controller.scrollToTopBtnAction()
    }

    // Coach marks over the whole window while Home is shown, brought in from the top; a tap
    // anywhere removes them.
    WindowTip {
        id: tipView
        objectName: "homeTipView"
        host: screen
        controller: screen.controller
        shown: screen.controller.tipViewShown
        onDismissed: screen.controller.dismissTipView()

        // The top of the shortcuts now, in the marks' coordinates. The reply that brings the marks
        // also brings the carousel above the shortcuts, which the list lays out after it: the marks
        // follow the header's layout and the list's scrolling rather than where the shortcuts were.
        readonly property real shortcutsY: {
            const header = tableView.list.headerItem
            if (!header || !tipView.parent || !tipView.visible)
                return 0
            // What moves the shortcuts in the window.
            void header.height
            void header.y
            void header.shortcuts.y
            void tableView.list.contentY
            void tableView.list.originY
            return header.shortcuts.mapToItem(tipView.parent, 0, 0).y
        }

        Image {
            objectName: "homemb_cbl"
            x: 14
            y: 38
            source: "images/homemb_cbl.svg"
        }
        // Its arrow ends at the magnifier, left of the city.
        Image {
            objectName: "homemb_ss"
            x: tipView.width - screen.controller.cityButtonWidth - 70 - 154 - (tipView.width === 414 ? 20 : 0)
            y: 40
            source: "images/homemb_ss.svg"
        }
        // Under the three shortcuts, each arrow pointing up at its shortcut's title.
        Repeater {
            model: ["homemb_rmjz", "homemb_sbjz", "homemb_sys"]
            delegate: Image {
                required property string modelData
                required property int index
                objectName: modelData
                x: tipView.width * (2 * index + 1) / 6 - width / 2
                y: tipView.shortcutsY + 70
                source: "images/" + modelData + ".svg"
            }
        }
    }
}
