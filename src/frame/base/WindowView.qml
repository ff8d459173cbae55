import QtQuick
import Kelo.Frame

// The app's window as QML shows it: the root screen, the screens presented over it, the window's
// toasts and its alerts. Put one in the ApplicationWindow; it follows AppDelegate.window.
Item {
    id: view

    property AppWindow appWindow: AppDelegate.window

    anchors.fill: parent

    Item {
        id: content
        anchors.fill: parent
        // Quitting shrinks the window to nothing first.
        scale: view.appWindow && view.appWindow.exiting ? 0 : 1
        Behavior on scale { NumberAnimation { duration: 500 } }

        ScreenHost {
            anchors.fill: parent
            controller: view.appWindow ? view.appWindow.rootViewController : null
        }
        Repeater {
            model: view.appWindow ? view.appWindow.presentedViewControllers : []
            delegate: ScreenHost {
                required property var modelData
                required property int index
                width: content.width
                height: content.height
                z: 10 + index
                controller: modelData
                y: content.height
                Component.onCompleted: y = 0
                Behavior on y { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }
            }
        }
    }
    FeedbackLayer {
        feedback: view.appWindow ? view.appWindow.feedback : null
    }
    AlertLayer {
        appWindow: view.appWindow
    }
}
