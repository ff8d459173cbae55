import QtQuick
import Kelo.Frame

// One screen on the page colour: its controller's QML file, made with the controller as the property
// `controller`, with the screen's own toasts and progress on top. A focus scope: the field a screen
// focuses as it opens keeps that focus when its container gives the host the focus.
FocusScope {
    id: host

    property ViewController controller
    // False while the screen may take keys but no pointer (it slides in): every press, wheel and
    // hover over it stops here.
    property bool takesPointer: true
    // The screen's own item (what its QML file made), for the navigation bar's items.
    readonly property Item screen: loader.item
    // The screen's progress shows: it takes no input, nor do its items in the navigation bar.
    readonly property bool underProgress: controller !== null && controller.feedback !== null
                                          && (controller.feedback.progressVisible
                                              || (controller.feedback.hud !== null && controller.feedback.hud.shown))

    clip: true

    onControllerChanged: load()
    Component.onCompleted: load()

    function load() {
        if (!controller || controller.qmlSource.toString() === "") {
            loader.source = ""
            return
        }
        loader.setSource(controller.qmlSource, { controller: controller })
    }

    Rectangle {
        anchors.fill: parent
        color: host.controller ? host.controller.backgroundColor : "#F0F0F0"
    }
    Loader {
        id: loader
        anchors.fill: parent
        focus: true
        // The screen takes no input under its own progress (see WindowView).
        enabled: !host.underProgress
        onStatusChanged: {
            if (status === Loader.Error)
                console.warn("kelo: the screen", host.controller ? host.controller.className : "", "failed to load")
        }
    }
    FeedbackLayer {
        feedback: host.controller ? host.controller.feedback : null
    }
    MouseArea {
        objectName: "screenPointerGuard"
        anchors.fill: parent
        visible: !host.takesPointer
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }
}
