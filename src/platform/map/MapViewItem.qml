import QtQuick
import Kelo.Platform

// Draws a MapView: the painted map (land, districts, streets, lines), the markers in view, the
// callout of the selected marker and the user's location. Drag pans, the wheel and a pinch zoom,
// a tap on the map closes the callout.
Item {
    id: root

    property MapView mapView
    // Where marker pictures named without a scheme are found (module image folders).
    property var imageResolver: function(name) { return "qrc:/qt/qml/Kelo/Platform/images/" + name + ".svg" }

    readonly property real originX: mapView ? mapView.originX : 0
    readonly property real originY: mapView ? mapView.originY : 0
    readonly property real mapScale: mapView ? mapView.scale : 1

    function imageUrl(name) {
        if (!name || name === "")
            return ""
        return name.indexOf(":") >= 0 ? name : imageResolver(name)
    }
    function itemX(mapX) { return (mapX - originX) * mapScale }
    function itemY(mapY) { return (mapY - originY) * mapScale }

    visible: mapView !== null && !mapView.hidden
    clip: true

    onWidthChanged: if (mapView && width > 0 && height > 0) mapView.viewSize = Qt.size(width, height)
    onHeightChanged: if (mapView && width > 0 && height > 0) mapView.viewSize = Qt.size(width, height)
    onMapViewChanged: if (mapView && width > 0 && height > 0) mapView.viewSize = Qt.size(width, height)

    MapCanvas {
        id: canvas
        objectName: "mapCanvas"
        anchors.fill: parent
        mapView: root.mapView

        TapHandler {
            onTapped: if (root.mapView) root.mapView.mapTapped()
        }
    }

    // The map keeps the point under the finger where it was pressed: it moves by the finger's own
    // movement. The handler may lose the finger to another and take it back within one press, and
    // its translation restarts each time: so the map follows the finger's scene position from
    // where it last followed it, which only a new press sets back to the press.
    DragHandler {
        id: drag
        target: null
        // The states of an event point (QEventPoint::State), which QML does not name.
        readonly property int pointPressed: 0x01
        readonly property int pointReleased: 0x08
        property point followed: Qt.point(0, 0)
        property bool following: false
        function follow() {
            const at = centroid.scenePosition
            if (root.mapView)
                root.mapView.panBy(at.x - followed.x, at.y - followed.y)
            followed = at
        }
        // A press or release of another button while the left one drags is the same pointer going
        // on: only a press with no other button held (a finger's, or the left button's alone)
        // starts following, also after a drag whose release another item took; and only the left
        // button's release ends it.
        onGrabChanged: (transition, point) => {
            if (point.state === pointPressed && (!following || !(centroid.pressedButtons & ~Qt.LeftButton))) {
                followed = point.scenePressPosition
                following = true
            } else if (point.state === pointReleased && !(centroid.pressedButtons & Qt.LeftButton)) {
                following = false
            }
        }
        onActiveChanged: {
            if (!active)
                return
            if (!following) {
                followed = centroid.scenePressPosition
                following = true
            }
            follow()
        }
        onCentroidChanged: if (active) follow()
    }
    WheelHandler {
        onWheel: function(event) {
            if (root.mapView)
                root.mapView.zoomBy(Math.pow(2, event.angleDelta.y / 480), Qt.point(event.x, event.y))
        }
    }
    PinchHandler {
        target: null
        property real last: 1
        onActiveChanged: last = 1
        onActiveScaleChanged: {
            if (!root.mapView || activeScale <= 0)
                return
            root.mapView.zoomBy(activeScale / last, centroid.position)
            last = activeScale
        }
    }

    // The user's location: a dot, with its heading when known.
    Item {
        objectName: "userLocation"
        visible: root.mapView !== null && root.mapView.showsUserLocation && root.mapView.hasUserLocation
        x: root.itemX(root.mapView ? root.mapView.userMapX : 0) - width / 2
        y: root.itemY(root.mapView ? root.mapView.userMapY : 0) - height / 2
        width: 22
        height: 22
        Image {
            anchors.fill: parent
            source: "qrc:/qt/qml/Kelo/Platform/images/map_user_heading.svg"
            visible: root.mapView !== null && root.mapView.hasUserHeading
            rotation: root.mapView ? root.mapView.userHeading : 0
            scale: 1.6
        }
        Image {
            anchors.fill: parent
            source: "qrc:/qt/qml/Kelo/Platform/images/map_user_location.svg"
        }
    }

    // The markers move as one layer while the map pans: each stands where it belongs relative to an
    // anchor map point, moved only when the layer has gone far (keeping the numbers small), so a
    // frame of a pan moves one item instead of every marker. The layer is placed as the viewport
    // changes rather than bound: moving the anchor would change a bound position while it is set.
    Item {
        id: markerLayer
        property real anchorX: 0
        property real anchorY: 0
        function place() {
            let layerX = (anchorX - root.originX) * root.mapScale
            let layerY = (anchorY - root.originY) * root.mapScale
            if (Math.abs(layerX) > 4096 || Math.abs(layerY) > 4096) {
                anchorX = root.originX
                anchorY = root.originY
                layerX = 0
                layerY = 0
            }
            x = layerX
            y = layerY
        }
        Component.onCompleted: {
            anchorX = root.originX
            anchorY = root.originY
            place()
        }
        Connections {
            target: root
            function onOriginXChanged() { markerLayer.place() }
            function onOriginYChanged() { markerLayer.place() }
            function onMapScaleChanged() { markerLayer.place() }
        }

        Repeater {
            id: markers
            objectName: "markers"
            model: root.mapView ? root.mapView.markerModel : null

            delegate: Item {
                id: marker
                required property QtObject annotationView
                required property real mapX
                required property real mapY
                required property bool selected
                property real drop: 0
                // Read once per view, so the bindings a zoom re-evaluates are plain arithmetic.
                readonly property real offsetX: annotationView ? annotationView.centerOffset.x : 0
                readonly property real offsetY: annotationView ? annotationView.centerOffset.y : 0

                objectName: "marker"
                width: annotationView ? annotationView.size.width : 0
                height: annotationView ? annotationView.size.height : 0
                x: (mapX - markerLayer.anchorX) * root.mapScale - width / 2 + offsetX
                y: (mapY - markerLayer.anchorY) * root.mapScale - height / 2 + offsetY - drop
                // Above the markers of a lower priority; the selected one above all.
                z: selected ? 1000 : 1 + (annotationView ? annotationView.zPriority : 0)

                Component.onCompleted: if (annotationView && annotationView.animatesDrop) dropAnimation.start()
                NumberAnimation on drop { id: dropAnimation; running: false; from: 40; to: 0; duration: 250; easing.type: Easing.OutQuad }

                Image {
                    anchors.fill: parent
                    visible: marker.annotationView && marker.annotationView.contentSource.toString() === ""
                    source: marker.annotationView ? root.imageUrl(marker.annotationView.image) : ""
                    sourceSize: Qt.size(width * 2, height * 2)
                    rotation: marker.annotationView ? marker.annotationView.rotation : 0
                }
                Loader {
                    anchors.fill: parent
                    active: marker.annotationView !== null && marker.annotationView.contentSource.toString() !== ""
                    source: active ? marker.annotationView.contentSource : ""
                    onLoaded: item.annotationView = Qt.binding(function() { return marker.annotationView })
                }
                MouseArea {
                    objectName: "markerTapArea"
                    anchors.fill: parent
                    onClicked: root.mapView.selectAnnotationView(marker.annotationView)
                }
            }
        }

    }

    // The callout of the selected marker, above it.
    Item {
        id: callout
        objectName: "callout"
        readonly property QtObject view: root.mapView ? root.mapView.selectedAnnotationView : null
        readonly property bool custom: view !== null && view.calloutSource.toString() !== ""
        readonly property point anchorPoint: {
            if (!view || !view.annotation)
                return Qt.point(-10000, -10000)
            root.originX; root.originY; root.mapScale // follow the viewport
            return root.mapView.pointForCoordinate(view.annotation.coordinate)
        }
        visible: view !== null && view.annotation !== null
        z: 10
        width: custom ? view.calloutSize.width : Math.max(60, plainTitle.implicitWidth + 24)
        height: custom ? view.calloutSize.height : 36
        x: anchorPoint.x + (view ? view.centerOffset.x : 0) - width / 2
        y: anchorPoint.y + (view ? view.centerOffset.y - view.size.height / 2 : 0) - height - 4

        Rectangle {
            anchors.fill: parent
            visible: !callout.custom
            radius: 5
            color: "white"
            border.color: "#DDDDDD"
            Text {
                id: plainTitle
                objectName: "calloutTitle"
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: callout.view && callout.view.annotation ? callout.view.annotation.title : ""
                font.pixelSize: 15
                color: "black"
            }
        }
        Loader {
            objectName: "customCallout"
            anchors.fill: parent
            active: callout.custom
            source: active ? callout.view.calloutSource : ""
            onLoaded: item.annotationView = Qt.binding(function() { return callout.view })
        }
        MouseArea {
            // Taps inside the callout never reach the map below.
            anchors.fill: parent
            z: -1
        }
    }
}
