import QtQuick
import Kelo.Frame

// The loading overlay: 200 x 200, centred over its host (a sibling it is laid over, or its parent),
// moved down by the state's topInsert. Pulsing dots while loading, a picture and a text for no data,
// and for a failure also the reload button (only when there is a reload callback).
Item {
    id: overlay

    property LoadingViewState loading: LoadingViewState {}
    property Item host: parent

    readonly property bool hostIsParent: host === parent
    readonly property bool failedLook: loading.look === LoadingViewState.LoadingStatusFailed

    objectName: "loadingView"
    width: 200
    height: 200
    x: host ? (hostIsParent ? 0 : host.x) + (host.width - width) / 2 : 0
    y: host ? (hostIsParent ? 0 : host.y) + (host.height - height) / 2 + loading.topInsert : 0
    z: 500
    opacity: 0
    visible: opacity > 0

    // Each show fades a fresh overlay in (also over one already shown); hiding fades it out.
    readonly property int showSerial: loading.showSerial
    readonly property bool shown: loading.shown
    onShowSerialChanged: if (loading.shown) fadeIn()
    onShownChanged: if (!shown) { fadeInAnimation.stop(); fadeOutAnimation.restart() }
    Component.onCompleted: if (shown) fadeIn()

    function fadeIn() {
        fadeOutAnimation.stop()
        opacity = 0
        fadeInAnimation.restart()
    }

    NumberAnimation { id: fadeInAnimation; target: overlay; property: "opacity"; to: 1; duration: 300 }
    NumberAnimation { id: fadeOutAnimation; target: overlay; property: "opacity"; to: 0; duration: 300 }

    PulsingDotsIndicator {
        objectName: "loadingDots"
        anchors.centerIn: parent
        visible: overlay.loading.look === LoadingViewState.LoadingStatusLoading
        running: visible && overlay.loading.shown
        count: 4
        colors: ["#FA7800", "#00AEFF", "#FF0078", "#3CFF00"]
    }
    Image {
        id: picture
        objectName: "loadedImageView"
        visible: overlay.loading.imageName.length > 0
        source: visible ? ViewHelpers.frameImage(overlay.loading.imageName) : ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: overlay.height / 2 - (overlay.failedLook ? 40 : 20) - height / 2
    }
    Text {
        id: label
        objectName: "loadedLabel"
        visible: picture.visible
        anchors.horizontalCenter: parent.horizontalCenter
        y: picture.y + picture.height + 10
        width: 300
        height: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: overlay.loading.loadedText
        color: "#858585"
        font.family: ViewHelpers.fontFamily
        font.pixelSize: 13
    }
    // Plain Qt Quick (no Controls button): the overlay shows on the first list screens, so it must
    // not pull Qt Quick Controls into their start.
    Item {
        id: reloadBtn
        objectName: "reloadBtn"
        readonly property alias text: reloadText.text
        readonly property alias pressed: reloadArea.pressed
        visible: overlay.loading.reloadButtonVisible
        x: 8
        y: label.y + label.height + 10
        width: overlay.width - 16
        height: 20
        Text {
            id: reloadText
            anchors.fill: parent
            textFormat: Text.PlainText
            text: overlay.loading.reloadTitle
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: reloadBtn.pressed ? "#B0B0B0" : "#858585"
            font.family: ViewHelpers.fontFamily
            font.pixelSize: 13
        }
        MouseArea {
            id: reloadArea
            anchors.fill: parent
            onClicked: overlay.loading.reloadBtnAction()
        }
    }
}
