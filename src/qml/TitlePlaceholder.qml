import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// The body of a tab's root screen until its content arrives: its title, centred.
Item {
    id: placeholder

    property string title
    property url icon

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spacing, Theme.readableWidth)
        spacing: Theme.compactSpacing

        TintedIcon {
            Layout.alignment: Qt.AlignHCenter
            source: placeholder.icon
            color: placeholder.Material.foreground
            sourceSize.width: 48
            sourceSize.height: 48
            opacity: 0.4
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: placeholder.title
            font.pixelSize: Theme.fontDisplay
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
    }
}
