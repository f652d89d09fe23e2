import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quelvora

// Above rows kept from an earlier visit, while the service cannot be reached: since when they
// are. Takes no room otherwise.
Rectangle {
    id: line

    required property ListStatusOutlet status

    visible: status.offline
    implicitHeight: visible ? label.implicitHeight : 0
    color: Material.theme === Material.Dark ? "#3A3320" : "#FFF4D6"
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    Label {
        id: label

        textFormat: Text.PlainText
        width: Math.min(parent.width, Theme.readableWidth)
        anchors.horizontalCenter: parent.horizontalCenter
        padding: Theme.compactSpacing
        leftPadding: Theme.spacing
        rightPadding: Theme.spacing
        text: line.status.offlineText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontCaption
        color: line.Material.theme === Material.Dark ? "#FFE8A8" : "#5C4400"
    }
}
