import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// Pull-to-refresh over a list: pulling the list down past its top by `threshold` and letting go
// asks for a refresh, and so do F5 and Ctrl+R while `active`. The indicator sits in the room
// the pull opens above the rows. While the screen refreshes, the list keeps `holdHeight` free at
// its top (add it to the list's topMargin), so the spinner stays in view above the rows that
// the answer will replace; the list moves back up by itself when the room goes.
Item {
    id: root

    required property Flickable list
    required property RefreshControl control
    // Only the screen on view answers the keys: every tab's page stays loaded.
    property bool active: true
    property real threshold: 64

    readonly property real indicatorHeight: 56
    readonly property real holdHeight: control.refreshing ? indicatorHeight : 0
    // Only a list in motion counts as pulled: one left resting a little past its top is not.
    readonly property real pulled: list.moving ? Math.max(0, -list.verticalOvershoot) : 0
    readonly property bool pastThreshold: pulled >= threshold
    // The drag went past the threshold and has not come back short of it.
    property bool armed: false

    signal refreshRequested()

    function request() {
        if (!control.refreshing)
            refreshRequested()
    }

    x: list.x
    y: list.y
    width: list.width
    height: Math.min(list.height, pulled + holdHeight)
    z: list.z + 1
    clip: true
    // Only where it shows and while it shows: at rest a screen reader exploring the list finds the
    // rows, not the refresh (F5 and Ctrl+R still ask for one).
    visible: height > 0

    Accessible.role: Accessible.Button
    Accessible.name: control.refreshing ? control.refreshingTitle : control.actionTitle
    Accessible.onPressAction: request()

    Connections {
        target: root.list

        function onVerticalOvershootChanged() {
            if (root.list.draggingVertically)
                root.armed = -root.list.verticalOvershoot >= root.threshold
        }
        function onDraggingVerticallyChanged() {
            if (root.list.draggingVertically)
                return
            const release = root.armed
            root.armed = false
            if (release)
                root.request()
        }
    }

    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Refresh)
        enabled: root.active
        onActivated: root.request()
    }

    // A list refreshed from the keys may be scrolled: the strip hides the rows behind it.
    Rectangle {
        anchors.fill: parent
        visible: root.control.refreshing
        color: root.Material.backgroundColor
    }

    Row {
        id: content

        anchors.horizontalCenter: parent.horizontalCenter
        // Slides in with the pull, then stays in the middle of the room it opens.
        y: root.height >= root.indicatorHeight ? (root.height - height) / 2
                                               : root.height - (root.indicatorHeight + height) / 2
        spacing: Theme.compactSpacing
        opacity: root.control.refreshing ? 1 : Math.min(1, root.pulled / root.threshold)

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 28
            height: 28

            BusyIndicator {
                anchors.fill: parent
                padding: 0
                running: root.control.refreshing
                visible: running
            }

            // An arrow down; it turns up once letting go would refresh.
            Item {
                anchors.fill: parent
                visible: !root.control.refreshing
                rotation: root.pastThreshold ? 180 : 0

                Behavior on rotation {
                    NumberAnimation { duration: 120 }
                }

                Rectangle {
                    x: 13
                    y: 4
                    width: 2
                    height: 20
                    radius: 1
                    color: root.Material.foreground
                }

                Rectangle {
                    x: 13
                    y: 14
                    width: 2
                    height: 10
                    radius: 1
                    transformOrigin: Item.Bottom
                    rotation: -45
                    color: root.Material.foreground
                }

                Rectangle {
                    x: 13
                    y: 14
                    width: 2
                    height: 10
                    radius: 1
                    transformOrigin: Item.Bottom
                    rotation: 45
                    color: root.Material.foreground
                }
            }
        }

        Label {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: root.control.refreshing ? root.control.refreshingTitle
                                          : (root.pastThreshold ? root.control.releaseTitle : root.control.pullTitle)
            font.pixelSize: Theme.fontBody
            opacity: 0.75
        }
    }
}
