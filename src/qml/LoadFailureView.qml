import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quelvora

// In place of a list's rows after a load that brought none: what went wrong and a way to try
// again.
ColumnLayout {
    id: view

    required property ListStatusOutlet status

    visible: status.failed
    spacing: Theme.compactSpacing

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: view.status.failureTitle
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        font.weight: Font.Medium
    }

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: view.status.reason
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontBody
        opacity: 0.7
    }

    Button {
        id: retry

        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.compactSpacing
        text: view.status.retryTitle
        font.pixelSize: Theme.fontControl
        font.weight: Font.Medium
        leftPadding: Theme.spacing * 1.5
        rightPadding: Theme.spacing * 1.5
        highlighted: true
        Material.accent: Theme.brand
        Accessible.name: text
        onClicked: view.status.retry()

        contentItem: Text {
            textFormat: Text.PlainText
            text: retry.text
            font: retry.font
            color: Theme.textOnBrand
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        // The style draws its button through a shadow layer, which the software renderer
        // leaves out, and with it the whole button face.
        background: Rectangle {
            implicitHeight: 44
            radius: 4
            color: Theme.brand

            PressHighlight {
                anchors.fill: parent
                radius: parent.radius
                pressed: retry.pressed
                active: retry.down || retry.visualFocus || retry.hovered
                color: retry.Material.highlightedRippleColor
            }
        }

        FocusFrame {
            anchors.fill: parent
            anchors.margins: -3
            radius: 6
            shown: retry.visualFocus
        }
    }
}
