import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Discovery

// The school picker: the search field ("搜索") over the list; while text is typed, the list shows
// the matching schools.
Item {
    id: screen

    required property SelectSchoolController controller
    readonly property bool searching: controller.searching

    Rectangle {
        id: searchBar
        width: parent.width
        height: 44
        color: "#F0F0F0"
        Rectangle {
            anchors.fill: parent
            anchors.margins: 8
            radius: 5
            color: "#FFFFFF"
            TextField {
                id: field
                objectName: "schoolSearchField"
                anchors.fill: parent
                leftPadding: 10
                // The style's own top and bottom padding would leave the text a sliver of the 28 points.
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                placeholderText: "搜索"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 14
                background: Item {}
                text: screen.controller.searchText
                onTextEdited: screen.controller.searchText = text
            }
        }
    }
    ListView {
        id: list
        objectName: "schoolList"
        anchors.top: searchBar.bottom
        width: parent.width
        height: parent.height - searchBar.height
        clip: true
        model: screen.searching ? screen.controller.searchResultNames : screen.controller.schoolNames
        delegate: Rectangle {
            required property var modelData
            required property int index
            width: list.width
            height: 44
            color: tap.pressed ? "#EDEDED" : "#FFFFFF"
            Text {
                x: 15
                width: parent.width - 45
                height: parent.height
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: modelData
                color: "#000000"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 15
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                source: "../images/zwxq_jt.svg"
                sourceSize: Qt.size(8, 14)
            }
            Rectangle { anchors.bottom: parent.bottom; x: 15; width: parent.width - 15; height: ViewHelpers.hairline; color: "#E6E6E6" }
            TapHandler {
                id: tap
                onTapped: screen.controller.didSelectRow(screen.searching, index)
            }
        }
    }
}
