import QtQuick
import Kelo.Frame

// The app's one window. What it shows is decided in C++: the app delegate's window holds the root
// screen (advert, guide, login choice, root frame) and WindowView follows it.
// A plain Qt Quick window: the first screens need no Qt Quick Controls, so that module (and its
// Material style, set up before the engine with the accent #FE791E and the light theme) loads with
// the first screen that uses it, after the first frame.
Window {
    id: window
    width: 375
    height: 667
    // Shown by the shell once the first screen is in.
    visible: false
    title: "青禾兼职"
    color: "#FFFFFF"

    WindowView {
        anchors.fill: parent
    }
}
