import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

ApplicationWindow {
    id: root

    required property AppWindow appWindow

    width: 400
    height: 860
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "Prevención Quelvora"

    Material.primary: Theme.brand
    Material.accent: Material.theme === Material.Dark ? Theme.accent : Theme.brand

    ControllerView {
        anchors.fill: parent
        controller: root.appWindow.rootViewController
    }

    // Full-screen modal screens, topmost last.
    Repeater {
        model: root.appWindow.modalLayers

        Item {
            id: layer

            required property ViewController controller

            anchors.fill: parent
            Component.onCompleted: appear.start()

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
            }
        }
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
