import QtQuick

// One plan page of the route footer: "方案N", the plan's name and its detail line.
Item {
    id: cell

    required property var modelData

    Text {
        objectName: "planNameLabel"
        x: 15
        y: 6
        textFormat: Text.PlainText
        text: cell.modelData.planName
        color: "#00BAFF"
        font.pixelSize: 13
    }
    Text {
        objectName: "routeNameLabel"
        x: 15
        y: 22
        width: parent.width - 30
        textFormat: Text.PlainText
        text: cell.modelData.routeName
        color: "black"
        font.pixelSize: 16
        font.bold: true
        elide: Text.ElideRight
    }
    Text {
        objectName: "routeDetailLabel"
        x: 15
        y: 42
        width: parent.width - 30
        textFormat: Text.PlainText
        text: cell.modelData.routeDetail
        color: "#858585"
        font.pixelSize: 12
        elide: Text.ElideRight
    }
}
