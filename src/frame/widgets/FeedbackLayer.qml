import QtQuick
import Kelo.Frame

// Renders a ViewFeedback over its parent: each toast as it comes, and the progress overlay.
// Put one on top of each screen (its controller's feedback) and one on the window.
Item {
    id: layer

    property ViewFeedback feedback

    anchors.fill: parent
    z: 900

    Connections {
        target: layer.feedback
        function onToastShown(message, serial) {
            const info = layer.feedback.toastInfo(serial)
            toastComponent.createObject(layer, {
                message: info.message,
                title: info.title,
                durationMs: info.durationMs,
                position: info.position
            })
        }
    }
    Component {
        id: toastComponent
        Toast {}
    }
    ProgressOverlay {
        feedback: layer.feedback
    }
    ProgressHUDView {
        hud: layer.feedback ? layer.feedback.hud : null
    }
}
