import QtQuick
import Kelo.Frame
import Kelo.Platform
import Kelo.Discovery

// Route planning: the mode switch in the bar, the map, the from/to header over it and the plan
// footer that the student drags up (to read the steps) and down (to see the map).
Item {
    id: screen

    required property JobRoutePlanController controller

    onWidthChanged: if (controller) controller.setViewSize(width, height)
    onHeightChanged: if (controller) controller.setViewSize(width, height)
    Component.onCompleted: if (controller) controller.setViewSize(width, height)

    property Component navigationBarTitleItem: Component {
        Row {
            objectName: "modeSwitch"
            width: 150
            height: 30
            Repeater {
                model: [
                    { tag: 100, off: "xlgh_zlh", on: "xlgh_zl" },
                    { tag: 101, off: "xlgh_gjh", on: "xlgh_gj" },
                    { tag: 102, off: "xlgh_kch", on: "xlgh_kc" }
                ]
                delegate: Item {
                    required property var modelData
                    readonly property bool selected: screen.controller.planType === modelData.tag - 99
                    objectName: "modeButton" + modelData.tag
                    width: 50
                    height: 30
                    Image {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        source: "../images/" + (parent.selected ? modelData.on : modelData.off) + ".svg"
                        sourceSize: Qt.size(48, 48)
                    }
                    TapArea { onTapped: screen.controller.topBtnAction(modelData.tag) }
                }
            }
        }
    }

    MapViewItem {
        objectName: "routeMap"
        anchors.fill: parent
        mapView: screen.controller.mapView
        // The map takes no finger that lands on the footer: a drag there is the footer's or its
        // pager's, even where they cannot move that way.
        containmentMask: Item {
            width: screen.width
            height: Math.max(0, screen.controller.footTop)
        }
    }

    // From / to, over the top of the map; it slides up out of sight as the footer rises.
    Rectangle {
        id: header
        objectName: "routeHeader"
        width: parent.width
        height: screen.controller.headerHeight
        y: screen.controller.headerTop
        color: Qt.rgba(1, 1, 1, 0.85)
        Behavior on y { enabled: screen.controller.footAnimated; NumberAnimation { duration: 300 } }

        Image {
            x: 0
            width: 50
            height: 15
            anchors.verticalCenter: parent.verticalCenter
            source: "../images/xlgh_d.svg"
            fillMode: Image.PreserveAspectFit
        }
        Text {
            width: 50
            height: 30
            y: header.height / 2 - 7.5 - 30
            text: "从"
            color: "#858585"
            font.pixelSize: 17
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            width: 50
            height: 30
            y: header.height / 2 + 7.5
            text: "到"
            color: "#858585"
            font.pixelSize: 17
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            id: startLocationBtn
            objectName: "startLocationBtn"
            x: 50
            width: parent.width - 100
            height: parent.height / 2
            textFormat: Text.PlainText
            text: screen.controller.startTitle
            color: "#00BAFF"
            font.pixelSize: 14
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            TapArea { onTapped: screen.controller.changeStartLocation() }
        }
        Rectangle {
            x: 50
            y: parent.height / 2
            width: parent.width - 100
            height: 1
            color: "#F0F0F0"
        }
        Text {
            objectName: "endLocationLabel"
            x: 50
            y: parent.height / 2 + 1
            width: parent.width - 100
            height: parent.height / 2 - 1
            textFormat: Text.PlainText
            text: screen.controller.endText
            color: "black"
            font.pixelSize: 14
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
        }
        Item {
            objectName: "swapButton"
            x: parent.width - 50
            width: 50
            height: parent.height
            Image {
                anchors.centerIn: parent
                width: 24
                height: 24
                source: "../images/xlgh_qh.svg"
            }
            TapArea { onTapped: screen.controller.swapLocation() }
        }
    }

    JobRoutePlanFootView {
        id: foot
        objectName: "footView"
        width: parent.width
        height: screen.controller.footViewMaxTop
        y: screen.controller.footTop
        footState: screen.controller.footView
        Behavior on y { enabled: screen.controller.footAnimated; NumberAnimation { duration: 300 } }

        DragHandler {
            id: drag
            objectName: "footDrag"
            target: null
            xAxis.enabled: false
            // The map under the footer drags too: it must not take the finger from the footer. An
            // item inside the footer (its lists) still may, which cancels this drag.
            grabPermissions: PointerHandler.CanTakeOverFromAnything | PointerHandler.ApprovesTakeOverByItems
                             | PointerHandler.ApprovesCancellation
            property real last: 0
            property bool endPending: false
            onActiveChanged: {
                if (active) {
                    last = 0
                    endPending = false
                } else {
                    // Whether the finger was lifted or taken away is told by the grab change that
                    // follows; a release may be reported as a cancel too, but only after its ungrab.
                    endPending = true
                    Qt.callLater(drag.finishGesture, true)
                }
            }
            onGrabChanged: (transition, point) => {
                if (transition === PointerDevice.UngrabExclusive)
                    finishGesture(true)
                else if (transition === PointerDevice.CancelGrabExclusive)
                    finishGesture(false)
            }
            // Only a gesture that ended snaps the footer; a cancelled one leaves it where it stands.
            function finishGesture(ended) {
                if (!endPending || active)
                    return
                endPending = false
                // The speed the finger had as it lifted: held still first, it is 0.
                if (ended && !lift.down)
                    screen.controller.handleFootViewPanEnded(lift.velocity.y)
            }
            onTranslationChanged: {
                screen.controller.handleFootViewPan(translation.y - last)
                last = translation.y
            }
        }
        LiftSpeed {
            id: lift
            item: foot
        }
    }
}
