import QtQuick
import Quelvora

// Shows the page of a view controller: the file named by its pageName, with the controller as
// the page's `controller`.
Loader {
    id: view

    property ViewController controller
    property ViewController shownController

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
}
