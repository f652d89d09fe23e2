import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// The activity box over a loading screen's page. It takes the touches meant for that page, so
// a second tap cannot start a second load there; the tab bar and the back button, outside it,
// stay free. The box itself is drawn only once the load has outlasted the overlay's grace, and
// a load that goes on past the overlay's cancel interval can be called off from it.
Item {
    id: view

    required property ProgressOverlay overlay
    // What the box covers.
    required property Item host
    // The load has outlasted the grace: the box is drawn. Down again with the load.
    property bool boxShown: false
    // The load has gone on long enough to offer "Cancelar". Down again with the load.
    property bool cancelShown: false
    // Whose loads "Cancelar" calls off.
    property ViewController screen: null

    objectName: "activityBox"

    function holdsKeyboard(item: Item): bool {
        for (let up = item; up; up = up.parent) {
            if (up === view.host)
                return true
        }
        return false
    }

    onVisibleChanged: {
        if (!visible) {
            view.boxShown = false
            view.cancelShown = false
        }
    }

    Accessible.role: Accessible.Animation
    Accessible.name: overlay.text

    // Nor can a key press on the page start one: Enter and Space go nowhere there while the box
    // shows.
    Shortcut {
        sequences: ["Return", "Enter", "Space"]
        enabled: view.visible && view.holdsKeyboard(view.Window.activeFocusItem)
                 && view.Window.activeFocusItem !== cancel
        onActivated: {}
    }

    Timer {
        interval: view.overlay.graceInterval
        running: view.visible && !view.boxShown
        onTriggered: view.boxShown = true
    }

    // From the load's start, as the grace is: the offer never comes before the box does.
    Timer {
        interval: Math.max(view.overlay.cancelInterval, view.overlay.graceInterval)
        running: view.visible && !view.cancelShown
        onTriggered: view.cancelShown = true
    }

    Rectangle {
        anchors.fill: parent
        visible: view.boxShown && view.overlay.dimsBackground
        color: view.overlay.dimColor
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        preventStealing: true
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        anchors.centerIn: parent
        visible: view.boxShown
        width: Math.max(128, content.implicitWidth + 48)
        height: content.implicitHeight + 40
        radius: view.overlay.cornerRadius
        color: view.overlay.boxColor

        Column {
            id: content

            anchors.centerIn: parent
            spacing: 12

            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: view.visible && view.boxShown
                Material.accent: view.overlay.indicatorColor
            }

            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.overlay.text
                color: view.overlay.textColor
                font.pointSize: view.overlay.fontPointSize * Theme.textScale
                style: view.overlay.shadowRadius > 0 ? Text.Raised : Text.Normal
                styleColor: view.overlay.shadowColor
            }

            Button {
                id: cancel

                anchors.horizontalCenter: parent.horizontalCenter
                visible: view.boxShown && view.cancelShown
                flat: true
                text: view.overlay.cancelTitle
                font.pixelSize: Theme.fontControl
                font.weight: Font.Medium
                Material.foreground: view.overlay.textColor
                Accessible.role: Accessible.Button
                Accessible.name: text
                onClicked: view.overlay.cancel(view.screen)
            }
        }
    }
}
