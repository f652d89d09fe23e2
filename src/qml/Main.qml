import QtQuick
import Quelvora

// The window. Its first frame needs no more than Qt Quick itself: the root screen (the start
// screen, drawn with plain items) shows at once, and the rest of the window (the modal layers,
// the alerts, the progress box, all in Qt Quick Controls) is made in the background right
// after that first frame.
Window {
    id: root

    required property AppWindow appWindow
    // Told when the rest of the window is up (by the shell once it draws the layers), or why it
    // could not be made.
    required property ShellStatus shellStatus
    // Compiled in the background (the imports, Qt Quick Controls among them, load off this
    // thread), then made in one go, so the layers are all there once the status says so.
    property Component shellComponent: null
    property Item shell: null

    // Enter on the root screen; the shell presses the focused button, once it is there.
    signal returnPressed(event: var)

    function loadShell() {
        if (root.shellComponent === null)
            root.shellComponent = Qt.createComponent("Shell.qml", Component.Asynchronous)
        root.makeShell()
    }

    function makeShell() {
        const component = root.shellComponent
        if (root.shell !== null || component === null || component.status === Component.Loading)
            return
        if (component.status === Component.Error) {
            root.shellStatus.markFailed(component.errorString())
            return
        }
        const made = component.createObject(root.contentItem, { window: root, rootView: rootView }) as Item
        if (made === null) {
            root.shellStatus.markFailed("Shell.qml could not be made")
            return
        }
        made.anchors.fill = root.contentItem
        root.shell = made
    }

    // A phone's size where the screen has room for it: the shell shows the window once it has
    // fitted it to the screen. Low enough for a phone on its side.
    width: 400
    height: 860
    minimumWidth: 320
    minimumHeight: 360
    title: "Prevención Quelvora"
    color: Theme.brand

    ControllerView {
        id: rootView

        anchors.fill: parent
        controller: root.appWindow.rootViewController
        focus: true
        Keys.onReturnPressed: event => {
            event.accepted = false
            root.returnPressed(event)
        }
        Keys.onEnterPressed: event => {
            event.accepted = false
            root.returnPressed(event)
        }
    }

    Connections {
        target: root.shellComponent

        function onStatusChanged() {
            root.makeShell()
        }
    }

    Connections {
        target: root
        enabled: root.shellComponent === null

        // Once the frame is out, not while it is still being handed over.
        function onFrameSwapped() {
            afterFirstFrame.start()
        }
    }

    Timer {
        id: afterFirstFrame

        interval: 0
        onTriggered: root.loadShell()
    }
}
