import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quelvora

// In place of a list's rows after a load that brought none: what went wrong and a way to try
// again. Over an empty list kept from an earlier visit, the way to try again alone: the line
// above the list says what went wrong.
ColumnLayout {
    id: view

    required property ListStatusOutlet status

    visible: status.retryOffered
    spacing: Theme.compactSpacing

    Label {
        visible: view.status.failed
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: view.status.failureTitle
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontRow
        font.weight: Font.Medium
    }

    Label {
        visible: view.status.failed
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: view.status.reason
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontBody
        opacity: 0.7
    }

    BrandButton {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: view.status.failed ? Theme.compactSpacing : 0
        text: view.status.retryTitle
        font.pixelSize: Theme.fontControl
        font.weight: Font.Medium
        leftPadding: Theme.spacing * 1.5
        rightPadding: Theme.spacing * 1.5
        faceHeight: 44
        onClicked: view.status.retry()
    }
}
