import QtQuick
import Quelvora

// Shows the page of a view controller: the file named by its pageName, with the controller as
// the page's `controller`.
Loader {
    id: view

    property ViewController controller

    function reload() {
        if (!controller) {
            source = ""
            return
        }
        if (item && item.controller === controller)
            return
        setSource(Qt.resolvedUrl(controller.pageName + ".qml"), { controller: controller })
    }

    onControllerChanged: reload()
    Component.onCompleted: reload()
}
