import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

ApplicationWindow {
    id: window
    width: 375
    height: 667
    visible: true
    title: "青禾兼职"
    Material.theme: Material.Light
    Material.accent: "#FE791E"
    color: "#F0F0F0"

    Column {
        anchors.centerIn: parent
        spacing: 12
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "青禾兼职"
            font.pixelSize: 28
            font.bold: true
            color: "#FE791E"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "找兼职，就上青禾"
            color: "#858585"
        }
    }
}
