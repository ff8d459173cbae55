import QtQuick
import Kelo.Frame

// The root frame: the side bar lies under the tab bar's content, which slides aside (with its cyan
// shadow) to show it. The menu opens from a tab page's bar button, or by dragging the content
// sideways while the pan gesture is on; a tap on the moved content or a drag back closes it.
Item {
    id: frame

    required property RootController controller

    // How far the content moves aside while the menu shows.
    readonly property real openOffset: Math.round(width * 0.7)
    property real dragStart: 0
    // Where the content was last dragged to.
    property real dragOffset: 0
    readonly property bool dragging: pan.active

    ScreenHost {
        id: menuHost
        objectName: "sideMenuHost"
        anchors.fill: parent
        controller: frame.controller.leftMenuViewController
        visible: content.x > 0
    }

    Item {
        id: content
        objectName: "sideMenuContent"
        width: frame.width
        height: frame.height
        x: frame.dragging ? frame.dragOffset : (frame.controller.menuVisible ? frame.openOffset : 0)

        Behavior on x {
            enabled: !frame.dragging
            NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
        }

        // The content's shadow: soft rings of the shadow colour around it while it is moved aside.
        Repeater {
            model: frame.controller.contentViewShadowEnabled ? 6 : 0
            delegate: Rectangle {
                required property int index
                objectName: "contentShadow"
                readonly property real spread: frame.controller.contentViewShadowRadius * (index + 1) / 6
                visible: content.x > 0
                x: frame.controller.contentViewShadowOffset.x - spread
                y: frame.controller.contentViewShadowOffset.y - spread
                width: content.width + 2 * spread
                height: content.height + 2 * spread
                radius: spread
                color: "transparent"
                border.width: 2
                border.color: frame.controller.contentViewShadowColor
                opacity: frame.controller.contentViewShadowOpacity * (1 - index / 6) * 0.35
            }
        }

        ScreenHost {
            anchors.fill: parent
            controller: frame.controller.contentViewController
        }

        // While the menu shows, the content only takes the tap that closes it.
        MouseArea {
            objectName: "sideMenuCloseArea"
            anchors.fill: parent
            enabled: frame.controller.menuVisible
            visible: enabled
            onClicked: frame.controller.hideMenuViewController()
        }

        DragHandler {
            id: pan
            objectName: "sideMenuPan"
            target: null
            yAxis.enabled: false
            enabled: frame.controller.panGestureEnabled || frame.controller.menuVisible
            onTranslationChanged: {
                if (active)
                    frame.dragOffset = Math.max(0, Math.min(frame.openOffset, frame.dragStart + translation.x))
            }
            onActiveChanged: {
                if (active) {
                    frame.dragStart = content.x
                    frame.dragOffset = content.x
                    if (!frame.controller.menuVisible)
                        frame.controller.menuWillShow()
                    return
                }
                if (frame.dragOffset > frame.openOffset / 2)
                    frame.controller.presentLeftMenuViewController()
                else
                    frame.controller.hideMenuViewController()
            }
        }
    }
}
