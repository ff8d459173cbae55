import QtQuick
import Kelo.Frame

// The employer's introduction, in full, wrapping at the width less 20.
Rectangle {
    id: cell

    property string intro

    objectName: "corpDetailIntroCell"
    color: "#FFFFFF"

    Text {
        objectName: "introLabel"
        x: 10
        y: 10
        width: cell.width - 20
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        text: cell.intro
        color: "#333333"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
}
