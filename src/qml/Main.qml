import QtQuick
import Quelvora

// The window. Its first frame needs no more than Qt Quick itself: the root screen (the start
// screen, drawn with plain items) shows at once, and the rest of the window (the modal layers,
// the alerts, the progress box, all in Qt Quick Controls) is made in the background right
// after that first frame.
Window {
    id: root

    required property AppWindow appWindow
    // The rest of the window is up (set by the shell once it draws the layers), or could not be
    // made.
    property bool shellReady: false
    readonly property bool shellFailed: shell.status === Loader.Error

    // Enter on the root screen; the shell presses the focused button, once it is there.
    signal returnPressed(event: var)

    function loadShell() {
        if (shell.status === Loader.Null)
            shell.setSource("Shell.qml", { window: root, rootView: rootView })
    }

    width: 400
    height: 860
    minimumWidth: 320
    minimumHeight: 480
    visible: true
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

    Loader {
        id: shell

        anchors.fill: parent
        asynchronous: true
    }

    Connections {
        target: root
        enabled: shell.status === Loader.Null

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
