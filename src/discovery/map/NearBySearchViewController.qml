import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Discovery

// Place search: the keyword field in the bar, the places below, each name with the characters
// that occur in the field in blue.
Item {
    id: screen

    required property NearBySearchController controller

    Connections {
        target: screen.controller
        function onEditingEnded() { screen.forceActiveFocus() }
    }

    property Component navigationBarTitleItem: Component {
        Item {
            objectName: "searchTitleView"
            width: screen.width - 100
            height: 30
            Image {
                width: 17
                height: 17
                y: 6.5
                source: "../images/home_search.svg"
                sourceSize: Qt.size(34, 34)
            }
            TextField {
                id: searchField
                objectName: "searchField"
                x: 22
                width: parent.width - 22
                height: 30
                padding: 0
                leftPadding: 0
                rightPadding: clearButton.visible ? 22 : 0
                topPadding: 0
                bottomPadding: 0
                verticalAlignment: TextInput.AlignVCenter
                background: null
                font.pixelSize: 14
                color: "#858585"
                placeholderText: "请输入地址"
                placeholderTextColor: "#858585"
                inputMethodHints: Qt.ImhNoPredictiveText
                EnterKey.type: Qt.EnterKeySearch
                text: screen.controller.searchText
                onTextChanged: screen.controller.searchText = text
                onAccepted: screen.controller.searchAction()
                Component.onCompleted: forceActiveFocus()
                // Shown while editing a field that holds text; clears the text only, the list stays.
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
                    TapArea { onTapped: searchField.clear() }
                }
            }
            Image {
                width: parent.width
                height: 2
                y: 28
                source: "../images/home_search_border.svg"
            }
        }
    }

    ListView {
        id: list
        objectName: "resultList"
        anchors.fill: parent
        clip: true
        model: screen.controller.results
        onMovementStarted: screen.controller.endEditing()

        delegate: Rectangle {
            id: row
            required property int index
            required property string name
            objectName: "placeRow"
            width: ListView.view.width
            height: 44
            color: tap.pressed ? "#E8E8E8" : "white"
            Text {
                objectName: "placeName"
                anchors.left: parent.left
                anchors.leftMargin: 15
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                // the match highlighted in colour; the name is escaped in C++
                textFormat: Text.RichText
                elide: Text.ElideRight
                font.pixelSize: 14
                color: "black"
                text: screen.controller.highlightedName(row.name, screen.controller.searchText)
            }
            Rectangle {
                anchors.bottom: parent.bottom
                x: 15
                width: parent.width - 15
                height: 1
                color: "#F0F0F0"
            }
            MouseArea {
                id: tap
                anchors.fill: parent
                onClicked: screen.controller.selectRow(row.index)
            }
        }
    }
    MyLoadingView {
        host: list
        loading: screen.controller.loadingView
    }
}
