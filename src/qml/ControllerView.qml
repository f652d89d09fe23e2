import QtQuick
import Quelvora

// Shows the page of a view controller: the file named by its pageName, with the controller as
// the page's `controller`; and, over the page alone, the activity box while the screen loads and
// is in view.
Loader {
    id: view

    property ViewController controller
    property ViewController shownController
    readonly property bool loading: controller !== null && controller.appeared && controller.showsProgress

    function reload() {
        if (controller === shownController)
            return
        shownController = controller
        if (controller)
            setSource(Qt.resolvedUrl(controller.pageName + ".qml"), { controller: controller })
        else
            source = ""
    }

    onControllerChanged: reload()
    Component.onCompleted: reload()

    // Made the first time the screen loads in view, by its file's name: the start screen's first
    // frame does without the style's controls, which the box's file imports.
    onLoadingChanged: {
        if (loading && box.status === Loader.Null)
            box.setSource(Qt.resolvedUrl("ProgressOverlayView.qml"), { host: view, overlay: ProgressOverlay })
    }

    Loader {
        id: box

        anchors.fill: parent
        z: 1
        visible: view.loading
    }

    // The box calls off the loads of the screen it covers.
    Binding {
        target: box.item
        property: "screen"
        value: view.controller
    }
}
