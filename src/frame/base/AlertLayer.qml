import QtQuick
import QtQuick.Controls
import Kelo.Frame

// The window's alerts and action sheets: the newest one over a dimmed window, taking every touch
// until one of its buttons is pressed.
Item {
    id: alertLayer

    property AppWindow appWindow
    readonly property AlertView alert: appWindow ? appWindow.currentAlert : null
    readonly property bool sheet: alert !== null && alert.style === AlertView.ActionSheet

    anchors.fill: parent
    visible: alert !== null
    z: 2000

    // A new alert starts at the top of its message.
    onAlertChanged: textArea.contentY = 0

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: 0.4
        MouseArea {
            anchors.fill: parent
            onClicked: {
                // Tapping beside an action sheet cancels it.
                if (alertLayer.sheet)
                    alertLayer.alert.clickButtonAtIndex(alertLayer.alert.cancelButtonIndex)
            }
        }
    }

    Rectangle {
        id: box
        objectName: "alertBox"
        // Never taller than the window less its margins: a long message scrolls inside the box, so
        // the field and the buttons always stay on screen.
        readonly property real maxHeight: Math.max(0, alertLayer.height - 2 * 24)
        visible: alertLayer.alert !== null && !alertLayer.sheet
        anchors.centerIn: parent
        width: 270
        height: Math.min(texts.implicitHeight + controls.implicitHeight, maxHeight)
        radius: 12
        color: "white"
        Flickable {
            id: textArea
            objectName: "alertTextArea"
            width: parent.width
            height: Math.max(0, box.height - controls.implicitHeight)
            contentWidth: width
            contentHeight: texts.implicitHeight
            clip: true
            interactive: contentHeight > height
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            Column {
                id: texts
                width: parent.width
                Item { width: 1; height: 18 }
                Text {
                    width: parent.width - 32
                    x: 16
                    visible: text !== ""
                    textFormat: Text.PlainText
                    text: alertLayer.alert ? alertLayer.alert.title : ""
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 17
                    font.bold: true
                    color: "black"
                }
                Item { width: 1; height: 6 }
                Text {
                    objectName: "alertMessage"
                    width: parent.width - 32
                    x: 16
                    visible: text !== ""
                    textFormat: Text.PlainText
                    text: alertLayer.alert ? alertLayer.alert.message : ""
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: "#333333"
                }
            }
        }
        Column {
            id: controls
            anchors.bottom: parent.bottom
            width: parent.width
            Item { width: 1; height: 12; visible: field.visible }
            Rectangle {
                visible: alertLayer.alert !== null && alertLayer.alert.hasTextField
                x: 16
                width: parent.width - 32
                height: visible ? 30 : 0
                border.color: "#C8C8C8"
                border.width: 1
                radius: 4
                TextField {
                    id: field
                    objectName: "alertTextField"
                    visible: parent.visible
                    anchors.fill: parent
                    leftPadding: 6
                    rightPadding: 6
                    topPadding: 0
                    bottomPadding: 0
                    background: Item {}
                    verticalAlignment: TextInput.AlignVCenter
                    font.pixelSize: 14
                    placeholderText: alertLayer.alert ? alertLayer.alert.placeholder : ""
                    inputMethodHints: alertLayer.alert && alertLayer.alert.latinKeyboard
                                      ? Qt.ImhLatinOnly | Qt.ImhNoPredictiveText : Qt.ImhNone
                    text: alertLayer.alert ? alertLayer.alert.text : ""
                    onTextEdited: if (alertLayer.alert) alertLayer.alert.text = text
                    onVisibleChanged: if (visible) forceActiveFocus()
                }
            }
            Item { width: 1; height: 18 }
            Rectangle { width: parent.width; height: 1; color: "#DCDCDC" }
            Flow {
                id: buttons
                width: parent.width
                readonly property int count: alertLayer.alert ? alertLayer.alert.buttonTitles.length : 0
                readonly property bool sideBySide: count === 2
                Repeater {
                    model: alertLayer.alert && !alertLayer.sheet ? alertLayer.alert.buttonTitles : []
                    delegate: Rectangle {
                        required property string modelData
                        required property int index
                        objectName: "alertButton" + index
                        width: buttons.sideBySide ? buttons.width / 2 : buttons.width
                        height: 44
                        color: area.pressed ? "#EEEEEE" : "transparent"
                        radius: 12
                        Rectangle {
                            visible: buttons.sideBySide && index === 1
                            width: 1
                            height: parent.height
                            color: "#DCDCDC"
                        }
                        Rectangle {
                            visible: !buttons.sideBySide && index > 0
                            width: parent.width
                            height: 1
                            color: "#DCDCDC"
                        }
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: modelData
                            color: "#FE791E"
                            font.pixelSize: 17
                            font.bold: alertLayer.alert ? index === alertLayer.alert.cancelButtonIndex
                                                     && buttons.count > 1 : false
                        }
                        MouseArea {
                            id: area
                            anchors.fill: parent
                            onClicked: {
                                if (alertLayer.alert)
                                    alertLayer.alert.clickButtonAtIndex(index)
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        id: sheetColumn
        objectName: "actionSheet"
        visible: alertLayer.sheet
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        spacing: 8
        Rectangle {
            width: parent.width
            height: sheetButtons.implicitHeight
            radius: 12
            color: "white"
            Column {
                id: sheetButtons
                width: parent.width
                Text {
                    visible: alertLayer.alert !== null && alertLayer.alert.title !== ""
                    width: parent.width
                    height: visible ? 44 : 0
                    textFormat: Text.PlainText
                    text: alertLayer.alert ? alertLayer.alert.title : ""
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: "#858585"
                    font.pixelSize: 13
                }
                Repeater {
                    model: alertLayer.sheet ? alertLayer.alert.buttonTitles : []
                    delegate: Rectangle {
                        required property string modelData
                        required property int index
                        objectName: "sheetButton" + index
                        visible: alertLayer.alert ? index !== alertLayer.alert.cancelButtonIndex : false
                        width: sheetButtons.width
                        height: visible ? 52 : 0
                        color: "transparent"
                        Rectangle {
                            visible: index > 0 || (alertLayer.alert !== null && alertLayer.alert.title !== "")
                            width: parent.width
                            height: 1
                            color: "#EEEEEE"
                        }
                        Text {
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: modelData
                            color: "#333333"
                            font.pixelSize: 18
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (alertLayer.alert)
                                    alertLayer.alert.clickButtonAtIndex(index)
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "sheetCancelButton"
            visible: alertLayer.sheet && alertLayer.alert.cancelButtonIndex >= 0
            width: parent.width
            height: 52
            radius: 12
            color: "white"
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: alertLayer.sheet && alertLayer.alert.cancelButtonIndex >= 0
                      ? alertLayer.alert.buttonTitles[alertLayer.alert.cancelButtonIndex] : ""
                color: "#FE791E"
                font.pixelSize: 18
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: alertLayer.alert.clickButtonAtIndex(alertLayer.alert.cancelButtonIndex)
            }
        }
    }
}
