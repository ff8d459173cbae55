import QtQuick
import Kelo.Frame
import Kelo.Platform
import Kelo.Discovery

// The nearby-jobs map: a search-field look-alike in the bar (opens the place search), the search
// button on the right, and the map with the job markers below.
Item {
    id: screen

    required property NearByJobsController controller

    property Component navigationBarTitleItem: Component {
        Item {
            objectName: "searchBox"
            width: 200
            height: 30
            Text {
                objectName: "searchPlaceholder"
                anchors.verticalCenter: parent.verticalCenter
                x: 4
                text: "请输入地址"
                color: "#858585"
                font.pixelSize: 15
            }
            Image {
                width: parent.width
                height: 2
                y: 28
                source: "../images/home_search_border.svg"
            }
            TapArea { onTapped: screen.controller.openPlaceSearch() }
        }
    }
    property Component navigationBarRightItem: Component {
        Item {
            objectName: "searchButton"
            width: 30
            height: 30
            Image {
                anchors.centerIn: parent
                width: 17
                height: 17
                source: "../images/home_search.svg"
                sourceSize: Qt.size(34, 34)
            }
            TapArea { onTapped: screen.controller.openPlaceSearch() }
        }
    }

    MapViewItem {
        objectName: "mapViewItem"
        anchors.fill: parent
        mapView: screen.controller.mapView
    }
}
