import QtQuick
import Kelo.Frame
import Kelo.Discovery
import Kelo.Signups

// The express tab: in the bar the side-menu buttons with the avatar and the city with its arrow;
// the banner grid over the express rows; the back-to-top button.
Item {
    id: screen

    required property BaoSongController controller
    readonly property ListView list: tableView.list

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
                    source: "qrc:/qt/qml/Kelo/Discovery/images/home_dian.svg"
                    sourceSize: Qt.size(2, 11)
                }
                TapArea { onTapped: screen.controller.extendKQSideMenu() }
            }
            Item {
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
    property Component navigationBarRightItem: Component {
        Row {
            objectName: "chooseCityItem"
            spacing: 3
            height: 30
            Text {
                objectName: "chooseCityBtn"
                width: screen.controller.cityButtonWidth
                height: 30
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: screen.controller.cityName
                color: "#000000"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
                TapArea { onTapped: screen.controller.chooseCityBtnAction() }
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/qt/qml/Kelo/Discovery/images/home_xsj.svg"
                sourceSize: Qt.size(10, 5)
                TapArea { onTapped: screen.controller.chooseCityBtnAction() }
            }
        }
    }

    // The tiles are cut from the screen's width, whatever width the screen is made with and
    // whenever the window changes it.
    Binding {
        target: screen.controller
        property: "screenWidth"
        value: screen.width
        when: screen.controller !== null && screen.width > 0
        restoreMode: Binding.RestoreNone
    }

    PagedListView {
        id: tableView
        objectName: "baoSongTableView"
        anchors.fill: parent
        paging: screen.controller.paging
        header: Column {
            width: tableView.width
            // A grid that comes or goes changes the header above the rows: a list showing its top
            // (the header or less below it) goes back to the very top, a list read further down stays.
            onHeightChanged: Qt.callLater(screen.keepTopInView)
            // The loader takes the grid's own height: a height given to the loader would be pressed
            // onto the grid as it loads (0 while nothing is loaded), and the rows would cover it.
            // Out of the column while there is no grid: an emptied loader keeps the height of the
            // grid it held.
            Loader {
                objectName: "baoSongBannerLoader"
                active: screen.controller.bannerView !== null
                visible: active
                width: parent.width
                sourceComponent: BaoSongBannerView {
                    bannerView: screen.controller.bannerView
                }
            }
            // The one section's 10-point grey head above the rows.
            Rectangle {
                visible: screen.controller.paging.count > 0
                width: parent.width
                height: visible ? 10 : 0
                color: "#F0F0F0"
            }
        }
        delegate: JobNomalCell {
            onClicked: screen.controller.didSelectRowAtIndex(rowIndex)
        }
    }

    // After the list has laid the new header out: back to the very top while the header (or less)
    // lies above the view.
    function keepTopInView() {
        const header = tableView.list.headerItem
        if (header && tableView.list.contentY - tableView.list.originY <= header.height + 1)
            tableView.list.positionViewAtBeginning()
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
        function onScrollToTopRequested() { tableView.scrollToTop() }
    }

    ScrollTopButton {
        visible: screen.controller.scrollTopBtnShown
        x: screen.width - 44 - 15
        y: screen.height - 50
        width: 44
        height: 44
        onClicked: screen.controller.scrollToTopBtnAction()
    }
}
