import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Templates as T
import Quelvora

// Everything of the window but its root screen: the full-screen modal screens, the progress
// box and the alerts, with the style's colours. Made after the window's first frame.
Item {
    id: shell

    required property Main window
    required property Item rootView
    readonly property AppWindow appWindow: window.appWindow

    // Enter presses the focused button as Space does; the style only listens to Space.
    // (The cast names the templates' type: the controls module's own AbstractButton is not the
    // base of the style's buttons, and a cast to it gives null.)
    function pressFocusedButton(event: KeyEvent) {
        const button = shell.window.activeFocusItem as T.AbstractButton
        if (button && button.enabled && (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier) {
            button.clicked()
            event.accepted = true
        } else {
            event.accepted = false
        }
    }

    // The keyboard goes to the topmost layer; once the last one has gone, back to where it was on
    // the screen below.
    function focusTopLayer() {
        // An alert keeps the keyboard over any layer that comes or goes beneath it.
        if (alertDialog.visible) {
            alertDialog.takeKeyboard()
            return
        }
        const top = layers.count > 0 ? layers.itemAt(layers.count - 1) : null
        if (top)
            top.forceActiveFocus()
        else
            shell.rootView.forceActiveFocus()
    }

    // The colours go on the window, where popups such as the alerts take theirs from.
    Binding {
        target: shell.window.Material
        property: "primary"
        value: Theme.brand
    }
    // Light or dark as the desktop says, and again whenever it changes its mind; a theme the
    // person chose for Material apps is the style's own and stays.
    Binding {
        target: shell.window.Material
        property: "theme"
        when: DesktopAppearance.followed
        value: DesktopAppearance.dark ? Material.Dark : Material.Light
    }
    Binding {
        target: shell.window.Material
        property: "accent"
        value: shell.Material.theme === Material.Dark ? Theme.accent : Theme.brand
    }
    Binding {
        target: shell.window
        property: "color"
        value: shell.Material.backgroundColor
    }
    Binding {
        target: shell.rootView
        property: "enabled"
        // Covered by a modal screen, it stays out of the Tab order.
        value: layers.count === 0
    }
    Binding {
        target: shell.rootView
        property: "visible"
        // The first layer (the tab bar) covers the root screen whole once it has faded in; from
        // then on the root screen is not drawn, and nothing on it moves.
        value: layers.count === 0 || (layers.itemAt(0)?.opacity ?? 0) < 1
    }

    Connections {
        target: shell.window

        function onReturnPressed(event) {
            shell.pressFocusedButton(event)
        }
    }

    // The shortcuts of the whole window, wherever the keyboard is.
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Help)
        onActivated: KeyboardShortcuts.showList()
    }
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.TextLarger)
        onActivated: TextScale.enlarge()
    }
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.TextSmaller)
        onActivated: TextScale.reduce()
    }
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.TextNormal)
        onActivated: TextScale.reset()
    }
    // As the window's close button: the app ends with its last window.
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Quit)
        onActivated: shell.window.close()
    }

    // The pages the start screen gives way to, compiled (with what they import) while it waits,
    // one an event-loop turn, so that showing the tab bar only has to make them. Nothing is made
    // here: no screen loads or appears earlier for it. Compiled in the foreground: a page still
    // compiling in the background would make the tab bar's own load of it wait a turn too.
    property list<QtObject> compiledAhead
    readonly property list<string> pagesAhead: ["TabBarPage.qml", "NavigationPage.qml", "NewsPage.qml"]

    // The layers come a turn after the shell: pages made while the shell itself is still being
    // made in the background would be made in the background too, out of their usual order.
    property bool layersShown: false

    Component.onCompleted: compileAhead.start()

    Timer {
        id: compileAhead

        interval: 0
        onTriggered: {
            if (!shell.layersShown) {
                shell.layersShown = true
                shell.window.shellStatus.markReady()
            }
            shell.compiledAhead.push(Qt.createComponent(shell.pagesAhead[shell.compiledAhead.length]))
            if (shell.compiledAhead.length < shell.pagesAhead.length)
                start()
        }
    }

    // Full-screen modal screens, topmost last.
    Repeater {
        id: layers

        model: shell.layersShown ? shell.appWindow.modalLayers : null

        FocusScope {
            id: layer

            required property ViewController controller
            required property int index
            // A page fills the window with its background once faded in; the mail composer's layer
            // only dims what is below it.
            readonly property bool covers: content.item instanceof T.Page && opacity === 1
            // Under a layer that covers it whole, a layer is not drawn, and assistive tools do not
            // find its rows where the page above is.
            readonly property bool covered: {
                for (let above = index + 1; above < layers.count; ++above) {
                    const item = layers.itemAt(above)
                    if (item && item.covers)
                        return true
                }
                return false
            }

            anchors.fill: parent
            enabled: index === layers.count - 1
            visible: !covered
            Component.onCompleted: {
                appear.start()
                refocus.restart()
            }
            Component.onDestruction: refocus.restart()
            Keys.onReturnPressed: event => shell.pressFocusedButton(event)
            Keys.onEnterPressed: event => shell.pressFocusedButton(event)

            NumberAnimation on opacity {
                id: appear
                running: false
                from: 0
                to: 1
                duration: 180
                easing.type: Easing.OutCubic
            }

            ControllerView {
                id: content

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
        onTriggered: shell.focusTopLayer()
    }

    // What has just been done, said for a moment over whatever screen is up ("Enlace copiado"),
    // and to screen readers as it shows. Above the tab bar, clear of the rows' own buttons.
    Rectangle {
        id: notice

        readonly property bool dark: shell.Material.theme === Material.Dark

        visible: LinkSharing.notice.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.barHeight(shell.height) + 2 * Theme.spacing
        width: Math.min(noticeLabel.implicitWidth + 2 * Theme.spacing, parent.width - 2 * Theme.spacing)
        height: noticeLabel.implicitHeight + Theme.spacing
        radius: height / 2
        color: dark ? "#E6E8E7" : "#2E3231"
        Accessible.role: Accessible.AlertMessage
        Accessible.name: LinkSharing.notice

        Label {
            id: noticeLabel

            anchors.centerIn: parent
            width: Math.min(implicitWidth, notice.parent.width - 4 * Theme.spacing)
            textFormat: Text.PlainText
            text: LinkSharing.notice
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.fontControl
            color: notice.dark ? "#1A1A1A" : "#FFFFFF"
            Accessible.ignored: true
        }
    }

    AlertDialog {
        id: alertDialog

        alert: shell.appWindow.currentAlert
        onResponded: index => shell.appWindow.respondToAlert(index)
        // The keyboard goes back to the screen the alert covered.
        onClosed: refocus.restart()
    }
}
