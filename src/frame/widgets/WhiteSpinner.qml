import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// The white spinner of the progress overlays. They load it by its address only while they show,
// so the window's first frame does not wait for Qt Quick Controls.
BusyIndicator {
    Material.accent: "white"
}
