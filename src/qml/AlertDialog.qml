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
    closePolicy: Popup.NoAutoClose
    title: alert ? alert.title : ""

    // A plain card: the style's shadow is a layer effect that not every renderer draws.
    background: Rectangle {
        color: dialog.Material.dialogColor
        radius: 4
    }

    onAlertChanged: alert ? open() : close()
    // Back or Escape answers as the cancel button would, when there is one.
    Shortcut {
        sequences: ["Esc", "Back"]
        enabled: dialog.opened && dialog.alert !== null && dialog.alert.cancelActionIndex >= 0
        onActivated: dialog.responded(dialog.alert.cancelActionIndex)
    }

    contentItem: Label {
        text: dialog.alert ? dialog.alert.message : ""
        wrapMode: Text.Wrap
        font.pointSize: dialog.alert && dialog.alert.messageFontSize > 0 ? dialog.alert.messageFontSize
                                                                          : dialog.font.pointSize
    }

    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        Material.foreground: dialog.buttonColor
        onClicked: button => dialog.responded((button as AlertButton).index)

        Repeater {
            model: dialog.alert ? dialog.alert.actionTitles : []

            AlertButton {}
        }
    }
}
