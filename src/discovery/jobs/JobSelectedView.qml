import QtQuick
import Kelo.Frame
import Kelo.Discovery

// The filter drop-down over the jobs tab: from 40 under the tab's top (under the filter buttons)
// down to the tab bar, black at 0.6, with the white panel centred in it: the all entry, the rows,
// "确认". A tap on the dimmed area beside the panel closes it without telling the host anything.
Item {
    id: overlay

    required property JobSelectedState panelState

    objectName: "jobSelectedView"
    visible: panelState.shown
    y: 40
    width: parent ? parent.width : 375
    height: parent ? parent.height - 40 : 627
    z: 100

    onHeightChanged: panelState.overlayHeight = height
    Component.onCompleted: panelState.overlayHeight = height

    Rectangle {
        objectName: "dimLayer"
        anchors.fill: parent
        color: "black"
        opacity: 0.6
    }
    // The transparent layer whose tap closes the panel.
    MouseArea {
        objectName: "dismissArea"
        anchors.fill: parent
        onClicked: overlay.panelState.dismissView()
    }

    Rectangle {
        id: panel
        objectName: "selectedPanel"
        width: 290
        height: overlay.panelState.panelHeight
        x: (overlay.width - width) / 2
        y: (overlay.height - height) / 2
        radius: 5
        clip: true
        color: "#FFFFFF"
        // Taps on the panel stay on the panel.
        MouseArea { anchors.fill: parent }

        Item {
            id: allEntry
            objectName: "selectedAllBtn"
            width: parent.width
            height: 40
            Text {
                x: 15
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: overlay.panelState.selectedAllBtnTitle
                color: "#000000"
                font.family: ViewHelpers.fontFamily
                font.pixelSize: 14
            }
            Image {
                objectName: "selectedAllTick"
                anchors.right: parent.right
                anchors.rightMargin: 15
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                sourceSize: Qt.size(36, 36)
                source: overlay.panelState.allSelected ? "../images/wdsc_dx.svg" : "../images/wdsc_dxk.svg"
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: ViewHelpers.hairline
                color: "#F0F0F0"
            }
            TapArea { onTapped: overlay.panelState.selectAllBtnAction() }
        }

        ListView {
            id: tableView
            objectName: "selectedTableView"
            y: 40
            width: parent.width
            height: overlay.panelState.tableHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: overlay.panelState.itemArr
            delegate: JobSelectCell {
                required property var modelData
                required property int index
                width: ListView.view.width
                titleLabel.text: modelData.name
                // Re-read on every change of the selection.
                selected: overlay.panelState.selectedArr, overlay.panelState.isSelectedAt(index)
                onClicked: overlay.panelState.didSelectRowAtIndex(index)
            }
        }

        Rectangle {
            objectName: "footView"
            y: 40 + tableView.height
            width: parent.width
            height: 55
            color: "#FFFFFF"
            Rectangle {
                objectName: "confirmBtn"
                anchors.centerIn: parent
                width: 150
                height: 35
                radius: 5
                color: "#FE791E"
                Text {
                    anchors.centerIn: parent
                    text: "确认"
                    color: "#FFFFFF"
                    font.family: ViewHelpers.fontFamily
                    font.pixelSize: 15
                }
                TapArea { onTapped: overlay.panelState.confirmBtnAction() }
            }
        }
    }
}
