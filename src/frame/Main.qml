import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Kelo.Frame

// The app's one window. What it shows is decided in C++: the app delegate's window holds the root
// screen (advert, guide, login choice, root frame) and WindowView follows it.
ApplicationWindow {
    id: window
    width: 375
    height: 667
    // Shown by the shell once the first screen is in.
    visible: false
    title: "青禾兼职"
    Material.theme: Material.Light
    Material.accent: "#FE791E"
    color: "#FFFFFF"

    WindowView {
        anchors.fill: parent
    }
}
