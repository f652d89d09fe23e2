import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

ApplicationWindow {
    id: root

    required property AppWindow appWindow

    // Enter presses the focused button as Space does; the style only listens to Space.
    function pressFocusedButton(event: KeyEvent) {
        const button = root.activeFocusItem as AbstractButton
        if (button && button.enabled && event.modifiers === Qt.NoModifier) {
            button.clicked()
            event.accepted = true
        } else {
            event.accepted = false
        }
    }

    // The keyboard goes to the topmost layer; once the last one has gone, back to where it was on
    // the screen below.
    function focusTopLayer() {
        const top = layers.count > 0 ? layers.itemAt(layers.count - 1) : null
        if (top)
            top.forceActiveFocus()
        else
            rootView.forceActiveFocus()
    }

    width: 400
    height: 860
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Prevención Quelvora"

    Material.primary: Theme.brand
    Material.accent: Material.theme === Material.Dark ? Theme.accent : Theme.brand

    ControllerView {
        id: rootView

        anchors.fill: parent
        controller: root.appWindow.rootViewController
        focus: true
        // Covered by a modal screen, it stays out of the Tab order.
        enabled: layers.count === 0
        Keys.onReturnPressed: event => root.pressFocusedButton(event)
        Keys.onEnterPressed: event => root.pressFocusedButton(event)
    }

    // Full-screen modal screens, topmost last.
    Repeater {
        id: layers

        model: root.appWindow.modalLayers

        FocusScope {
            id: layer

            required property ViewController controller
            required property int index

            anchors.fill: parent
            enabled: index === layers.count - 1
            Component.onCompleted: {
                appear.start()
                refocus.restart()
            }
            Component.onDestruction: refocus.restart()
            Keys.onReturnPressed: event => root.pressFocusedButton(event)
            Keys.onEnterPressed: event => root.pressFocusedButton(event)

            NumberAnimation on opacity {
                id: appear
                running: false
                from: 0
                to: 1
                duration: 180
                easing.type: Easing.OutCubic
            }

            ControllerView {
                anchors.fill: parent
                controller: layer.controller
                focus: true
            }
        }
    }

    // Moves the keyboard once the layers have settled: while a layer comes or goes the
    // repeater's count is not yet the new one.
    Timer {
        id: refocus

        interval: 0
        onTriggered: root.focusTopLayer()
    }

    ProgressOverlayView {
        anchors.fill: parent
        overlay: root.appWindow.progressOverlay
    }

    AlertDialog {
        alert: root.appWindow.currentAlert
        onResponded: index => root.appWindow.respondToAlert(index)
    }
}
