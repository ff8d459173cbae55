import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The city picker: headers, the located-city and hot-city grids, the cities by letter, and the
// letter index on the right in the accent colour.
Item {
    id: screen

    required property SelectCityController controller

    onWidthChanged: if (width > 0 && controller) controller.screenWidth = width

    Rectangle {
        anchors.fill: parent
        color: "#F0F0F3"
    }

    ListView {
        id: list
        objectName: "cityListTableView"
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: screen.controller.tableRows
        delegate: Loader {
            required property var modelData
            width: list.width
            sourceComponent: modelData.kind === "header" ? headerRow
                           : modelData.kind === "grid" ? gridRow : cityRow
            property var row: modelData
        }
    }

    Component {
        id: headerRow
        Rectangle {
            width: list.width
            height: 30
            color: parent && parent.row.letter ? "#ECECF0" : "#F9F9F9"
            Rectangle { width: parent.width; height: 1; color: "#F0F0F0" }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#F0F0F0" }
            Text {
                x: 15
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: parent.parent ? parent.parent.row.title : ""
                color: "#858585"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
            }
        }
    }
    Component {
        id: gridRow
        CityListCell {
            width: list.width
            height: parent ? parent.row.height : 0
            cities: parent ? parent.row.cities : []
            onSelected: index => screen.controller.selectedGridCity(parent.row.section, index)
        }
    }
    Component {
        id: cityRow
        Rectangle {
            objectName: "cityRow"
            width: list.width
            height: 44
            color: tap.pressed ? "#EDEDED" : "#F9F9F9"
            Text {
                x: 15
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: parent.parent ? parent.parent.row.name : ""
                color: "#858585"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 14
            }
            Rectangle { anchors.bottom: parent.bottom; x: 15; width: parent.width - 15; height: ViewHelpers.hairline; color: "#EAEAEA" }
            TapHandler {
                id: tap
                onTapped: screen.controller.didSelectCity(parent.parent.row.section, parent.parent.row.row)
            }
        }
    }

    // The side index: a letter scrolls to its section.
    Column {
        objectName: "cityIndex"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: screen.controller.indexTitleArr
            delegate: Text {
                required property var modelData
                required property int index
                width: 18
                height: 16
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: modelData
                color: "#FE791E"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 12
                TapArea {
                    onTapped: list.positionViewAtIndex(screen.controller.indexRows[index], ListView.Beginning)
                }
            }
        }
    }
}
