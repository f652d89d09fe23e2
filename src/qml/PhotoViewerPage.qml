import QtQuick
import QtQuick.Controls
import Quelvora

// One picture full screen on black, fitted to the screen. It zooms with a pinch, the wheel or
// a double tap (which goes back to the fit when zoomed) and pans once larger than the screen.
// Escape or Back close it. Closing fades and shrinks the page before the viewer goes. Pages
// of viewers that add their own views put them on top of the picture as children.
Page {
    id: page

    required property PhotoViewerController controller

    title: controller.title

    readonly property PhotoPageCell photoCell: controller.pageCell
    readonly property bool hasPicture: photo.status === Image.Ready && photo.implicitWidth > 0
                                       && photo.implicitHeight > 0
    // The picture at zoom 1; the placeholder stands in as a square, as a one-point image fitted
    // to the screen would.
    readonly property real fitScale: hasPicture ? Math.min(width / photo.implicitWidth, height / photo.implicitHeight)
                                                : Math.min(width, height)
    readonly property real fittedWidth: hasPicture ? photo.implicitWidth * fitScale : fitScale
    readonly property real fittedHeight: hasPicture ? photo.implicitHeight * fitScale : fitScale
    property real zoom: 1

    // Zooms to `scale` keeping the picture's point under (x, y) of the screen where it is.
    function zoomAt(scale: real, x: real, y: real) {
        const next = Math.max(1, Math.min(page.controller.maximumZoomScale, scale))
        const fx = (flick.contentX + x) / flick.contentWidth
        const fy = (flick.contentY + y) / flick.contentHeight
        page.zoom = next
        flick.contentX = fx * flick.contentWidth - x
        flick.contentY = fy * flick.contentHeight - y
        flick.returnToBounds()
    }

    focus: true
    transformOrigin: Item.Center

    background: Rectangle {
        color: "#000000"
    }

    Component.onCompleted: page.controller.attachPage()
    Component.onDestruction: {
        if (page.controller)
            page.controller.detachPage()
    }

    Connections {
        target: page.controller

        function onDismissingChanged() {
            if (page.controller.dismissing)
                closing.start()
        }
    }

    ParallelAnimation {
        id: closing

        NumberAnimation {
            target: page
            property: "opacity"
            to: 0
            duration: 160
            easing.type: Easing.InCubic
        }
        NumberAnimation {
            target: page
            property: "scale"
            to: 0.92
            duration: 160
            easing.type: Easing.InCubic
        }

        onFinished: page.controller.finishDismissal()
    }

    // Escape, Alt+Left, Ctrl+W or a phone's Back key close the viewer.
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Back, KeyboardShortcuts.Close)
        onActivated: page.controller.close()
    }

    Flickable {
        id: flick

        anchors.fill: parent
        contentWidth: page.fittedWidth * page.zoom
        contentHeight: page.fittedHeight * page.zoom
        // Smaller than the screen, the picture stays centred.
        leftMargin: Math.max(0, (width - contentWidth) / 2)
        rightMargin: leftMargin
        topMargin: Math.max(0, (height - contentHeight) / 2)
        bottomMargin: topMargin
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        PinchArea {
            id: pinch

            property real startZoom: 1

            width: flick.contentWidth
            height: flick.contentHeight

            // The picture, named by what it illustrates.
            Accessible.role: Accessible.Graphic
            Accessible.name: page.controller.title

            onPinchStarted: startZoom = page.zoom
            onPinchUpdated: pinchEvent => page.zoomAt(startZoom * pinchEvent.scale,
                                                      pinchEvent.center.x - flick.contentX,
                                                      pinchEvent.center.y - flick.contentY)

            Rectangle {
                anchors.fill: parent
                visible: !page.hasPicture
                color: page.photoCell ? page.photoCell.placeholderColor : "transparent"
            }

            Image {
                id: photo

                anchors.fill: parent
                source: page.photoCell ? page.photoCell.photoUrl : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: true
                smooth: true
                mipmap: true
                Accessible.ignored: true
            }

            TapHandler {
                onDoubleTapped: eventPoint => {
                    const x = eventPoint.position.x - flick.contentX
                    const y = eventPoint.position.y - flick.contentY
                    page.zoomAt(page.zoom > 1.01 ? 1 : page.controller.doubleTapZoomScale, x, y)
                }
            }
        }

        WheelHandler {
            target: null
            onWheel: wheelEvent => page.zoomAt(page.zoom * Math.pow(1.002, wheelEvent.angleDelta.y),
                                               wheelEvent.x, wheelEvent.y)
        }
    }
}
