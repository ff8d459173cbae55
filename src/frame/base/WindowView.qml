import QtQuick
import Kelo.Frame

// The app's window as QML shows it: the root screen, the screens presented over it, the pop-ups,
// the window's toasts and its alerts. Put one in the ApplicationWindow; it follows AppDelegate.window.
Item {
    id: view

    property AppWindow appWindow: AppDelegate.window

    anchors.fill: parent

    // A dismissed screen stays drawn while it slides away.
    Binding {
        target: view.appWindow
        property: "dismissAnimationMs"
        value: 300
        when: view.appWindow !== null
    }

    readonly property bool alertShown: appWindow !== null && appWindow.currentAlert !== null
    readonly property bool popupShown: appWindow !== null && appWindow.popups.length > 0
    readonly property bool windowBusy: appWindow !== null && appWindow.feedback !== null
                                       && (appWindow.feedback.progressVisible
                                           || (appWindow.feedback.hud !== null && appWindow.feedback.hud.shown))

    readonly property bool layerShown: alertShown || popupShown || windowBusy
    readonly property var topPresented: appWindow !== null && appWindow.presentedViewControllers.length > 0
                                        ? appWindow.presentedViewControllers[appWindow.presentedViewControllers.length - 1]
                                        : null

    // A layer can take the keyboard focus itself (an alert's text field): the item under the layers
    // that had the focus gets it back when the last layer goes, unless another item under them took it.
    property Item focusUnderLayer: null
    Connections {
        target: view.Window.window
        function onActiveFocusItemChanged() {
            // Focus lost under a layer or taken by one is not a move of the screen's own.
            const item = view.Window.activeFocusItem
            if (!view.layerShown && view.holds(content, item))
                view.focusUnderLayer = item
        }
    }
    onLayerShownChanged: {
        if (layerShown)
            return
        Qt.callLater(() => {
            const item = view.focusUnderLayer
            if (view.layerShown || !item || !item.visible || !item.enabled
                    || view.holds(content, view.Window.activeFocusItem))
                return
            item.forceActiveFocus()
        })
    }
    function holds(ancestor, item) {
        for (let i = item; i; i = i.parent) {
            if (i === ancestor)
                return true
        }
        return false
    }

    Item {
        id: content
        anchors.fill: parent
        // A layer's MouseArea stops the items under it, but not every pointer handler under it (a
        // tap handler above that MouseArea lets the press on down): what lies under an alert, a
        // pop-up or the window's progress takes no input at all while it is up.
        enabled: !view.layerShown
        // Quitting shrinks the window to nothing first.
        scale: view.appWindow && view.appWindow.exiting ? 0 : 1
        Behavior on scale { NumberAnimation { duration: 500 } }

        // Likewise only the newest presented screen takes input: one with a see-through dim (the
        // share panel) lets no tap through to the screens under it. It takes no pointer while it
        // slides in, and no input at all once on its way out; the screen under it none until it
        // has gone: one tap, one screen. The keys are its own from the start of its slide, so a
        // field it focuses as it opens gets what a keyboard types meanwhile.
        ScreenHost {
            anchors.fill: parent
            controller: view.appWindow ? view.appWindow.rootViewController : null
            enabled: presented.count === 0
        }
        Repeater {
            id: presented
            model: view.appWindow ? view.appWindow.presentations : null
            delegate: Item {
                id: presentedSlot
                required property var controller
                required property bool dismissing
                required property bool animated
                required property int index
                property bool arrived: false
                // A screen with a cross-dissolve transition (the movie player) fades instead.
                readonly property bool fades: controller !== null && controller.crossDissolveTransition === true
                objectName: "presentedScreen" + index
                enabled: !dismissing && index === presented.count - 1
                width: content.width
                height: content.height
                z: 10 + index
                // Slides up when presented, down when dismissed (the window keeps it until then).
                y: fades || !(dismissing || !arrived) ? 0 : content.height
                opacity: fades && (dismissing || !arrived) ? 0 : 1
                Component.onCompleted: arrived = true
                Behavior on y {
                    enabled: presentedSlot.animated
                    NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
                }
                Behavior on opacity {
                    enabled: presentedSlot.animated
                    NumberAnimation { duration: 300 }
                }
                ScreenHost {
                    anchors.fill: parent
                    controller: presentedSlot.controller
                    takesPointer: presentedSlot.arrived && presentedSlot.y === 0 && presentedSlot.opacity === 1
                }
            }
        }
    }
    // Where screens put their first-use tips (WindowTip): over every screen, presented ones too,
    // and under the pop-ups, the window's toasts and the alerts.
    readonly property Item windowTipLayer: tipLayer
    Item {
        id: tipLayer
        objectName: "windowTipLayer"
        anchors.fill: parent
        z: 700
    }
    PopupLayer {
        appWindow: view.appWindow
        enabled: !view.alertShown && !view.windowBusy
    }
    FeedbackLayer {
        feedback: view.appWindow ? view.appWindow.feedback : null
    }
    // The alert layer needs Qt Quick Controls (its text field): it is made, by its address, with the
    // window's first alert rather than before the first frame, and then kept.
    Loader {
        id: alertLayer
        readonly property bool wanted: view.appWindow !== null && view.appWindow.currentAlert !== null
        anchors.fill: parent
        z: 2000
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        onLoaded: item.appWindow = Qt.binding(() => view.appWindow)
        source: active ? "AlertLayer.qml" : ""
    }
}
