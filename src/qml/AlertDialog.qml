import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// The alert the window is showing, if any: its title, its message and a button per action.
Dialog {
    id: dialog

    property AlertController alert

    signal responded(int index)

    readonly property color buttonColor: alert && alert.hasTintColor
        ? Theme.legible(alert.tintColor, Material.dialogColor, Material.accent)
        : Material.accent

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 64 : 320, 400)
    modal: true
    // The keyboard goes to the alert's buttons while it shows.
    focus: true
    closePolicy: Popup.NoAutoClose
    title: alert ? alert.title : ""
    // The buttons' text, at the person's size.
    font.pixelSize: Theme.fontControl

    // Dims what is behind in both themes: the style's own dim is a light veil in dark mode.
    Overlay.modal: Rectangle {
        color: Theme.backdrop
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }

    // A plain card: the style's shadow is a layer effect that not every renderer draws.
    background: Rectangle {
        color: dialog.Material.dialogColor
        radius: 4
    }

    // The style's title, wrapping at the person's size where the style's would be cut.
    header: Label {
        textFormat: Text.PlainText
        text: dialog.title
        visible: dialog.title.length > 0
        wrapMode: Text.Wrap
        padding: 24
        bottomPadding: 0
        font.bold: true
        font.pixelSize: Theme.fontTitle
        // Rounded at the top, square at the bottom where the message goes on below it: the face
        // reaches 2 px past the title's lower edge, and the clip cuts its lower corners off.
        background: Item {
            clip: true

            Rectangle {
                width: parent.width
                height: parent.height + 2
                radius: 2
                color: dialog.Material.dialogColor
            }
        }
    }

    // Enter presses the focused button as Space does.
    function pressFocusedButton(event: KeyEvent) {
        const button = dialog.contentItem.Window.activeFocusItem as AlertButton
        if (button) {
            dialog.responded(button.index)
            event.accepted = true
        } else {
            event.accepted = false
        }
    }

    // The keyboard goes to the button Enter answers, the default one. The box lays its buttons
    // out in a list, which hands the keyboard to its current button whenever it lays them out
    // again: that is the default one too.
    function takeKeyboard() {
        const index = Math.max(0, alert ? alert.defaultActionIndex : 0)
        const list = box.contentItem as ListView
        if (list)
            list.currentIndex = index
        const button = buttons.itemAt(index)
        if (button)
            button.forceActiveFocus()
    }

    onAlertChanged: alert ? open() : close()
    // An alert that came before the window's shell was made is already there when it is.
    Component.onCompleted: if (alert) open()
    onAboutToShow: takeKeyboard()

    Timer {
        id: focusLater

        interval: 0
        onTriggered: if (dialog.visible) dialog.takeKeyboard()
    }
    // Escape, Alt+Left or a phone's Back key answer as the cancel button would, or the only
    // button when there is one.
    Shortcut {
        sequences: KeyboardShortcuts.sequences(KeyboardShortcuts.Back)
        enabled: dialog.visible && dialog.alert !== null && dialog.alert.escapeActionIndex >= 0
        onActivated: dialog.responded(dialog.alert.escapeActionIndex)
    }

    contentItem: Label {
        textFormat: Text.PlainText
        text: dialog.alert ? dialog.alert.message : ""
        wrapMode: Text.Wrap
        // Every alert alike: below the title's size, above the buttons'.
        font.pixelSize: Theme.fontBody
    }

    footer: DialogButtonBox {
        id: box

        alignment: Qt.AlignRight
        Keys.onReturnPressed: event => dialog.pressFocusedButton(event)
        Keys.onEnterPressed: event => dialog.pressFocusedButton(event)
        Material.foreground: dialog.buttonColor
        onClicked: button => dialog.responded((button as AlertButton).index)

        Repeater {
            id: buttons

            model: dialog.alert ? dialog.alert.actionTitles : []

            AlertButton {}

            // A new alert opens before its buttons are made: the keyboard moves once they are.
            onItemAdded: focusLater.restart()
        }
    }
}
