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
    // Whether the finger last went down on a control that takes drags itself.
    property bool pressOnDragControl: false

    // Whether a control under that point of the window takes drags itself: an item with a drag
    // handler of its own (a map, the route's footer) or a list that scrolls sideways (a carousel, a
    // pager). Lists that scroll only up and down leave sideways drags to the pan. Like the window's
    // own delivery, it looks at every shown and enabled item under the point, whatever its stacking.
    function dragControlAt(scenePos) {
        return screenHost.visible && screenHost.enabled && holdsDragControl(screenHost, scenePos)
    }
    function holdsDragControl(item, scenePos) {
        const inside = item.contains(item.mapFromItem(null, scenePos.x, scenePos.y))
        if (item.clip && !inside)
            return false
        const children = item.children
        for (let i = 0; i < children.length; ++i) {
            const child = children[i]
            if (child.visible && child.enabled && holdsDragControl(child, scenePos))
                return true
        }
        return inside && takesDrags(item)
    }
    function takesDrags(item) {
        if (item.flickableDirection !== undefined && item.contentWidth !== undefined) {
            if (!item.interactive)
                return false
            // Whatever the direction says, a view takes a sideways drag only when it has somewhere
            // to go sideways. A content width left unset (-1) is the view's own width.
            const direction = item.flickableDirection
            const sideways = direction === Flickable.AutoFlickDirection || direction === Flickable.AutoFlickIfNeeded
                             || (direction & Flickable.HorizontalFlick) !== 0
            const contentWidth = item.contentWidth < 0 ? item.width : item.contentWidth
            return sideways && contentWidth + item.leftMargin + item.rightMargin > item.width
        }
        const resources = item.resources
        for (let i = 0; i < resources.length; ++i) {
            const handler = resources[i]
            if (handler && handler.enabled && handler.xAxis !== undefined && handler.grabPermissions !== undefined)
                return true
        }
        return false
    }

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
            id: screenHost
            anchors.fill: parent
            controller: frame.controller.contentViewController
            // While the menu shows, no control of the screens takes the finger, not even one whose
            // own handler lies under the close area: a tap there closes the menu and a drag is the
            // pan's.
            enabled: !frame.controller.menuVisible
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
            // A drag that starts on a control that takes drags itself belongs to that control: the
            // pan sits it out rather than race it for the finger (and move the control's screen).
            xAxis.enabled: !frame.pressOnDragControl
            enabled: frame.controller.panGestureEnabled || frame.controller.menuVisible
            onGrabChanged: (transition, point) => {
                // The passive grab comes with the press, before any move could start a drag.
                if (transition === PointerDevice.GrabPassive)
                    frame.pressOnDragControl = !frame.controller.menuVisible && frame.dragControlAt(point.scenePosition)
            }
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
