import QtQuick
import QtQuick.Controls
import Kelo.Frame
import Kelo.Account

// "我的简历": four sections with blue headers; fields edit in place, the other rows open pickers.
Item {
    id: screen

    required property MyResumeController controller
    // The height field or the introduction while one of them is edited: they get the "完成" bar.
    property Item accessoryTarget: null
    readonly property var placeholders: ({
        "name": "请输入姓名", "height": "请输入身高(cm)", "qq": "请输入QQ号", "major": "请输入专业",
        "experience": "请输入工作经历", "description": "请输入自我简介"
    })
    readonly property var labels: ({
        "name": "姓名", "sex": "性别", "height": "身高", "birthday": "出生年月", "qq": "QQ",
        "jobtypeids": "工作类型", "freeTimes": "工作时间", "city": "城市", "school": "学校",
        "grade": "学历", "major": "专业", "experience": "工作经历", "description": "自我简介"
    })

    property Component navigationBarRightItem: Text {
        width: 60; height: 30
        text: "保存"
        font.pixelSize: 15
        color: "black"
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        MouseArea { anchors.fill: parent; onClicked: screen.controller.saveAction() }
    }

    Connections {
        target: screen.controller
        function onEditingEnded() { screen.forceActiveFocus() }
    }

    Rectangle { anchors.fill: parent; color: "#F2F2F2" }

    Flickable {
        anchors.fill: parent
        contentHeight: column.height + 20
        clip: true

        Column {
            id: column
            width: parent.width

            Repeater {
                model: screen.controller.sections
                delegate: Column {
                    id: sectionColumn
                    required property var modelData
                    required property int index
                    width: column.width

                    Rectangle {
                        width: parent.width; height: 40; color: "white"
                        Rectangle { x: 0; y: 10; width: 3; height: 20; color: "#00BAFF" }
                        Text {
                            x: 15; y: 5; width: 200; height: 30
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 15; color: "#00BAFF"
                            textFormat: Text.PlainText
                            text: sectionColumn.modelData.title
                        }
                    }
                    Repeater {
                        model: sectionColumn.modelData.rows
                        delegate: Rectangle {
                            id: rowItem
                            required property var modelData
                            required property int index
                            readonly property string key: modelData.infokey
                            readonly property string kind: modelData.type
                            objectName: "resumeRow_" + key
                            width: column.width
                            height: kind === "intro" ? 120 : 44
                            color: rowArea.pressed && kind === "nomal" ? "#E5E5E5" : "white"
                            MouseArea {
                                id: rowArea
                                anchors.fill: parent
                                onClicked: screen.controller.didSelectRow(sectionColumn.index, rowItem.index)
                            }
                            Text {
                                visible: rowItem.kind !== "intro"
                                x: 15; width: 80; height: 44
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: 15; color: "#333333"
                                textFormat: Text.PlainText
                                text: screen.labels[rowItem.key] || ""
                            }
                            TextField {
                                id: field
                                objectName: "resumeField_" + rowItem.key
                                visible: rowItem.kind === "input"
                                x: 100; width: parent.width - 115; height: 44
                                // No padding above or below: the text sits on its label's line.
                                topPadding: 0; bottomPadding: 0
                                verticalAlignment: TextInput.AlignVCenter
                                background: null
                                font.pixelSize: 15
                                placeholderText: screen.placeholders[rowItem.key] || ""
                                inputMethodHints: rowItem.key === "height" || rowItem.key === "qq" ? Qt.ImhDigitsOnly : Qt.ImhNone
                                onAccepted: screen.controller.endEditing()
                                onActiveFocusChanged: if (activeFocus && rowItem.key === "height") screen.accessoryTarget = field
                            }
                            // Each edit is checked against the field's limit and refused whole; what the
                            // server sent stays as it is until the student edits it.
                            LengthGuard {
                                target: rowItem.kind === "input" ? field : rowItem.kind === "intro" ? intro : null
                                accepts: (current, inserted) => screen.controller.shouldChangeText(rowItem.key, current, inserted)
                                onEdited: (text) => screen.controller.fieldEdited(rowItem.key, text)
                                Component.onCompleted: if (target) setText(screen.controller.texts[rowItem.key] || "")
                            }
                            Text {
                                visible: rowItem.kind === "nomal"
                                x: 100; width: parent.width - 130; height: 44
                                verticalAlignment: Text.AlignVCenter
                                horizontalAlignment: Text.AlignRight
                                elide: Text.ElideRight
                                font.pixelSize: 15; color: "#666666"
                                textFormat: Text.PlainText
                                text: screen.controller.texts[rowItem.key] || ""
                            }
                            DisclosureArrow {
                                visible: rowItem.kind === "nomal"
                                anchors.right: parent.right; anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            TextArea {
                                id: intro
                                objectName: "resumeIntro"
                                visible: rowItem.kind === "intro"
                                anchors.fill: parent; anchors.margins: 10
                                background: null
                                wrapMode: TextEdit.Wrap
                                font.pixelSize: 15
                                placeholderText: screen.placeholders.description
                                onActiveFocusChanged: if (activeFocus) screen.accessoryTarget = intro
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom; x: 15
                                width: parent.width - 15; height: 1; color: "#EEEEEE"
                            }
                        }
                    }
                }
            }
        }
    }

    RecycleBtnBar {
        target: screen.accessoryTarget
        visible: screen.accessoryTarget !== null && screen.accessoryTarget.activeFocus
        anchors.bottom: parent.bottom
    }

    MyLoadingView {
        anchors.fill: parent
        loading: screen.controller.loadingView
    }
}
